// Users for the tests of what follows the session: a signed-in user record by id.
#pragma once

#include "data/models/app_user.h"

namespace lirafon::test {

inline AppUser user(qint64 id)
{
    AppUser user;
    user.id = id;
    user.displayName = QStringLiteral("کاربر %1").arg(id);
    return user;
}

} // namespace lirafon::test
