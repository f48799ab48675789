/*
 * Names a user by displayName, else by id; nickname is not consulted.
 */
#include "public_user.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PublicUser)

QString PublicUser::name() const
{
    return displayName.isEmpty() ? QStringLiteral("کاربر ") + QString::number(id) : displayName;
}

} // namespace lirafon
