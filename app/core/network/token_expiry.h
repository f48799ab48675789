// Reads the expiry of an access token without verifying it: the client only needs to know when
// to renew the session, and the service checks the token itself.
#pragma once

#include <QDateTime>
#include <QString>

namespace lirafon {

// True when the token is a JWT whose integer "exp" lies less than 30 seconds after now. A token
// that cannot be read, or has no integer "exp", is never expiring.
bool isExpiring(const QString& token, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace lirafon
