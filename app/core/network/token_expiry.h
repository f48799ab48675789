// Reads the expiry of an access token without verifying it: the client only needs to know when
// to renew the session, and the service checks the token itself.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace lirafon {

// Decodes a token once and answers for it until another token is asked about: every request
// carries the same token, and decoding it is a good part of a request's own work.
class TokenExpiry {
public:
    // True when the token is a JWT whose integer "exp" lies less than 30 seconds after now. A
    // token that cannot be read, or has no integer "exp", is never expiring.
    bool isExpiring(const QString& token, qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

private:
    QString m_token;
    std::optional<qint64> m_expiry;
};

} // namespace lirafon
