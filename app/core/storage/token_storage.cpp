#include "token_storage.h"

#include <QCoro/QCoroSignal>
#include <QUuid>

namespace lirafon {

namespace {

// The preference store is only a fallback here: its failures must not fail the session.
template<typename Change>
void changePreferences(Change change)
{
    try {
        change();
    } catch (const PreferenceWriteError&) {
    }
}

} // namespace

TokenStorage::TokenStorage(std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferenceStore> preferences)
    : m_secure(std::move(secure)), m_preferences(std::move(preferences))
{
}

std::shared_ptr<TokenStorage> TokenStorage::create(std::shared_ptr<SecureStore> secure,
                                                   std::shared_ptr<PreferenceStore> preferences)
{
    return std::shared_ptr<TokenStorage>(new TokenStorage(std::move(secure), std::move(preferences)));
}

QCoro::Task<> TokenStorage::warmUp()
{
    const auto self = shared_from_this();
    self->m_warmingUp = true;
    self->m_sessionChanged = false;
    const QString access = co_await self->read(QString::fromLatin1(kAccessTokenKey));
    const QString refresh = co_await self->read(QString::fromLatin1(kRefreshTokenKey));
    if (!self->m_sessionChanged) {
        self->m_accessToken = access;
        self->m_refreshToken = refresh;
    }
    self->m_deviceId = co_await self->read(QString::fromLatin1(kDeviceIdKey));
    if (self->m_deviceId.isEmpty()) {
        self->m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        co_await self->write(QString::fromLatin1(kDeviceIdKey), self->m_deviceId);
    }
    self->m_warmingUp = false;
    emit self->m_warmUpEnded->done();
}

QCoro::Task<> TokenStorage::warmedUp()
{
    if (!m_warmingUp)
        co_return;
    const auto self = shared_from_this();
    co_await qCoro(self->m_warmUpEnded.get(), &WarmUpSignal::done);
}

QCoro::Task<> TokenStorage::saveTokens(QString access, QString refresh)
{
    const auto self = shared_from_this();
    self->m_sessionChanged = true;
    self->m_secureUnreadable = false;
    self->m_accessToken = access;
    self->m_refreshToken = refresh;
    co_await self->write(QString::fromLatin1(kAccessTokenKey), access);
    co_await self->write(QString::fromLatin1(kRefreshTokenKey), refresh);
}

QCoro::Task<> TokenStorage::clear()
{
    const auto self = shared_from_this();
    self->m_sessionChanged = true;
    self->m_accessToken.clear();
    self->m_refreshToken.clear();
    co_await self->remove(QString::fromLatin1(kAccessTokenKey));
    co_await self->remove(QString::fromLatin1(kRefreshTokenKey));
}

QCoro::Task<QString> TokenStorage::read(QString key)
{
    const auto self = shared_from_this();
    if (self->m_secureUnreadable)
        co_return self->m_preferences->getString(key).value_or(QString());
    const SecureStore::ReadResult secure = co_await self->m_secure->read(key);
    const std::optional<QString> plain = self->m_preferences->getString(key);
    if (secure.failed) {
        self->m_secureUnreadable = true;
        co_return plain.value_or(QString());
    }
    if (secure.value) {
        if (plain)
            changePreferences([&] { self->m_preferences->remove(key); });
        co_return *secure.value;
    }
    if (!plain)
        co_return QString();
    // Left in the plain store by an earlier version or by a run without a working secure store.
    if (co_await self->m_secure->write(key, *plain))
        changePreferences([&] { self->m_preferences->remove(key); });
    co_return *plain;
}

QCoro::Task<> TokenStorage::write(QString key, QString value)
{
    const auto self = shared_from_this();
    // A keychain that could not be read is not written either: the identifier stored there stays.
    bool secured = false;
    if (!self->m_secureUnreadable)
        secured = co_await self->m_secure->write(key, value);
    // Without the secure store the device identifier, which is no secret, falls back to the
    // preference store.
    if (!secured && key == QLatin1String(kDeviceIdKey)) {
        changePreferences([&] { self->m_preferences->setString(key, value); });
        co_return;
    }
    // A token without the secure store lives in memory only. Either way a plain copy, left by an
    // earlier version, must go, or the next start would read it back.
    if (self->m_preferences->containsKey(key))
        changePreferences([&] { self->m_preferences->remove(key); });
}

QCoro::Task<> TokenStorage::remove(QString key)
{
    const auto self = shared_from_this();
    // Nor is anything deleted from it: what it holds was never read this run.
    if (!self->m_secureUnreadable)
        co_await self->m_secure->remove(key);
    changePreferences([&] { self->m_preferences->remove(key); });
}

} // namespace lirafon
