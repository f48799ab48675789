/*
 * Builds the exception's message, which quotes the rejected key as given.
 */
#include "catalog_providers.h"

namespace lirafon {

InvalidTermKey::InvalidTermKey(const QString& key)
    : std::invalid_argument(QStringLiteral("\"%1\" is not a term key").arg(key).toStdString())
{
}

} // namespace lirafon
