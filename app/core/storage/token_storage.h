// The signed-in user's session (access and refresh token) and this installation's device
// identifier. Warmed up once at start-up, behind the first frame: the keychain may take its time
// (a prompt to unlock it), so what needs the tokens waits for warmedUp(); afterwards every read is
// a plain field read, so a request can carry its bearer token without waiting. A keychain that
// cannot be read (a dismissed prompt, no keychain at all) counts as no stored session, and nothing
// in it is changed for that. Writes go to the secure store; when that cannot be used, the device
// identifier falls back to the preference store and tokens are kept in memory only.
#pragma once

#include "preference_store.h"
#include "secure_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace lirafon {

class WarmUpSignal : public QObject {
    Q_OBJECT
signals:
    void done();
};

class TokenStorage : public std::enable_shared_from_this<TokenStorage> {
public:
    static constexpr char kAccessTokenKey[] = "cv_access_token";
    static constexpr char kRefreshTokenKey[] = "cv_refresh_token";
    static constexpr char kDeviceIdKey[] = "cv_device_id";

    static std::shared_ptr<TokenStorage> create(std::shared_ptr<SecureStore> secure,
                                                std::shared_ptr<PreferenceStore> preferences);

    // Loads the three entries and makes the device identifier on the first start. A token that an
    // earlier version left in the preference store moves into the secure store when it works.
    QCoro::Task<> warmUp();
    // Completes once a warm-up under way has ended; at once when none is.
    QCoro::Task<> warmedUp();
    bool isWarmingUp() const { return m_warmingUp; }
    // Memory first, so a request that starts meanwhile already uses the new tokens. A plain copy in
    // the preference store goes, whether or not the secure store took the new ones.
    QCoro::Task<> saveTokens(QString access, QString refresh);
    // Forgets both tokens everywhere; the device identifier stays.
    QCoro::Task<> clear();

    bool hasSession() const { return !m_refreshToken.isEmpty(); }
    const QString& accessToken() const { return m_accessToken; }
    const QString& refreshToken() const { return m_refreshToken; }
    const QString& deviceId() const { return m_deviceId; }

private:
    TokenStorage(std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferenceStore> preferences);

    QCoro::Task<QString> read(QString key);
    QCoro::Task<> write(QString key, QString value);
    QCoro::Task<> remove(QString key);

    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<PreferenceStore> m_preferences;
    QString m_accessToken;
    QString m_refreshToken;
    QString m_deviceId;
    bool m_warmingUp = false;
    // Tells the end of each warm-up.
    std::unique_ptr<WarmUpSignal> m_warmUpEnded = std::make_unique<WarmUpSignal>();
    // A session saved or cleared while the warm-up read the stored one is the newer.
    bool m_sessionChanged = false;
    // The keychain failed to read during the warm-up: it is not asked again until a session is
    // saved, so that a dismissed prompt does not come back at once.
    bool m_secureUnreadable = false;
};

} // namespace lirafon
