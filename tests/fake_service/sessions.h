// The fake service's sign-in sessions: access tokens are JWTs with an "exp" claim, as the real
// service issues them, and refresh tokens are opaque. Expiry is checked against the real clock.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace fake {

struct Tokens {
    QString access;
    QString refresh;
};

class Sessions {
public:
    // A new session for the user on the device; its access token lives accessTtlSeconds.
    Tokens open(int userId, const QString& deviceId, qint64 accessTtlSeconds = kDefaultAccessTtl);
    // New tokens for a known refresh token, by the renewal policy below; none for an unknown one.
    std::optional<Tokens> renew(const QString& refresh);
    // The signed-in user of a live access token; 0 for anything else.
    int userOf(const QString& access) const;
    // An access token this service issued whose time is up.
    bool isExpired(const QString& access) const;
    // Ends the session of an access token (a sign-out): its refresh token and it are refused from now.
    void close(const QString& access);
    void reset();

    // Renewal policy, changed by tests: the lifetime of renewed access tokens, and whether a
    // renewal hands out a new refresh token (otherwise the reply carries none).
    qint64 renewedAccessTtl = kDefaultAccessTtl;
    bool rotateRefresh = true;

    static constexpr qint64 kDefaultAccessTtl = 3600;

private:
    struct Session {
        int userId = 0;
        QString deviceId;
        QString access;
    };

    QString issueAccess(int userId, qint64 ttlSeconds);

    QHash<QString, Session> m_byRefresh;
    QHash<QString, qint64> m_accessExpiry; // every access token issued, with its "exp"
    QHash<QString, int> m_accessUser;
};

} // namespace fake
