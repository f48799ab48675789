// The fake service's sign-in sessions: access tokens are JWTs with an "exp" claim, as the real
// service issues them, and refresh tokens are opaque. Expiry is checked against the real clock.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace fake {

struct Tokens {
    QString access;
    QString refresh;
};

// A device with an open session of a user, as its sign-in described it.
struct SignedInDevice {
    QString deviceId;
    QJsonObject device;      // the sign-in's "device": platform, device_name, app_version
    QDateTime signedInAt;
};

class Sessions {
public:
    // A new session for the user on the device (`device` as the sign-in describes it); its access
    // token lives accessTtlSeconds.
    Tokens open(int userId, const QString& deviceId, qint64 accessTtlSeconds = kDefaultAccessTtl,
                const QJsonObject& device = {});
    // New tokens for a known refresh token, by the renewal policy below; none for an unknown one.
    std::optional<Tokens> renew(const QString& refresh);
    // The signed-in user of a live access token; 0 for anything else.
    int userOf(const QString& access) const;
    // An access token this service issued whose time is up.
    bool isExpired(const QString& access) const;
    // The device id of a live access token's session; "" for none or a session without one.
    QString deviceOf(const QString& access) const;
    // The devices with an open session of the user, one entry per device id, sessions without a
    // device id left out; oldest sign-in first.
    QList<SignedInDevice> devicesOf(int userId) const;
    // Ends the session of an access token (a sign-out): its refresh token and it are refused from now.
    void close(const QString& access);
    // Ends every session of the user on the device; answers whether there was one.
    bool closeDevice(int userId, const QString& deviceId);
    // Ends every session of the user.
    void closeUser(int userId);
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
        QJsonObject device;
        QDateTime openedAt;
    };

    // Ends the sessions that `ends` picks.
    template<class Ends>
    bool closeWhere(const Ends& ends);

    QString issueAccess(int userId, qint64 ttlSeconds);

    QHash<QString, Session> m_byRefresh;
    QHash<QString, qint64> m_accessExpiry; // every access token issued, with its "exp"
    QHash<QString, int> m_accessUser;
};

} // namespace fake
