#include "auth_controller.h"

#include "core/config/onboarding_seen.h"
#include "providers/app_config_providers.h"
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "core/storage/stored_record.h"
#include "core/storage/token_storage.h"
#include "core/utils/log.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

namespace {

// A preference that cannot be written stays in memory for this run; signing in or out goes on.
template<class Write>
void writePreference(const char* what, Write write)
{
    try {
        write();
    } catch (const PreferenceWriteError& error) {
        debugLog("[auth] ", QStringLiteral("%1 was not stored: %2").arg(QString::fromLatin1(what), QString::fromUtf8(error.what())));
    }
}

} // namespace

AuthState AuthController::build(RefHandle ref)
{
    const std::shared_ptr<ApiClient> client = ref->watch(apiClientProvider);
    QObject::connect(client.get(), &ApiClient::sessionExpired, ref->context(), [this] {
        // The session is over as after a sign-out: the user's record goes with it.
        clearCachedUser(*this->ref()->read(prefsProvider));
        setState(AuthState::guest());
    });
    return AuthState();
}

void AuthController::cacheUser(PreferenceStore& preferences, const AppUser& user)
{
    writePreference("the signed-in user", [&] {
        writeStoredRecord(preferences, kCachedUserKey, user);
    });
}

std::optional<AppUser> AuthController::readCachedUser(const PreferenceStore& preferences)
{
    return readStoredRecord<AppUser>(preferences, kCachedUserKey);
}

void AuthController::clearCachedUser(PreferenceStore& preferences)
{
    writePreference("the removal of the signed-in user", [&] { preferences.remove(QString::fromLatin1(kCachedUserKey)); });
}

QCoro::Task<> AuthController::restoreSession()
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    const std::shared_ptr<AuthRepository> repository = build->read(authRepositoryProvider);
    const std::shared_ptr<TokenStorage> tokens = build->read(tokenStorageProvider);
    const std::shared_ptr<PreferenceStore> preferences = build->read(prefsProvider);

    // The stored session is read behind the splash screen; a keychain that could not be read
    // leaves none.
    co_await tokens->warmedUp();
    if (tokens->refreshToken().isEmpty()) {
        setState(AuthState::guest());
        co_return;
    }
    const std::optional<AppUser> cached = readCachedUser(*preferences);
    if (cached)
        setState(AuthState::authenticated(cached));

    enum class Outcome { fetched, signInAgain, keepSession } outcome = Outcome::keepSession;
    std::optional<AppUser> fetched;
    try {
        fetched = co_await repository->me();
        outcome = Outcome::fetched;
    } catch (const ApiException& error) {
        // A rejected refresh while /auth/me waited leaves no refresh token behind.
        if (error.needsLogin() || tokens->refreshToken().isEmpty())
            outcome = Outcome::signInAgain;
    } catch (...) {
        // A user record that does not read: the session stays as after a failure of the service,
        // so that the client moves on from the splash screen, and the error is reported.
        reportUncaughtError(std::current_exception());
    }

    switch (outcome) {
    case Outcome::fetched:
        cacheUser(*preferences, *fetched);
        setState(AuthState::authenticated(fetched));
        break;
    case Outcome::signInAgain:
        co_await repository->logoutLocal();
        clearCachedUser(*preferences);
        setState(AuthState::guest());
        break;
    case Outcome::keepSession:
        if (!cached)
            setState(AuthState::authenticated(std::nullopt));
        break;
    }
}

void AuthController::setUser(const AppUser& user)
{
    setState(AuthState::authenticated(user));
    const std::shared_ptr<PreferenceStore> preferences = ref()->read(prefsProvider);
    cacheUser(*preferences, user);
    writePreference("onboarding seen", [&] { markOnboardingSeen(*preferences); });
    ref()->invalidate(appConfigProvider);
}

QCoro::Task<> AuthController::refreshSignedInUser()
{
    const auto self = keepAlive();
    const AuthState before = state();
    if (!before.isAuthenticated() || !before.user)
        co_return;
    const std::shared_ptr<AuthRepository> repository = ref()->read(authRepositoryProvider);
    std::optional<AppUser> fetched;
    try {
        fetched = co_await repository->me();
    } catch (const ApiException&) {
        co_return;
    }
    // A sign-out, a session expiry or another sign-in while the request ran stands.
    const AuthState now = state();
    if (!now.isAuthenticated() || now.userId() != before.userId())
        co_return;
    setState(now.copyWith(fetched));
}

QCoro::Task<> AuthController::signOut()
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    const std::shared_ptr<AuthRepository> repository = build->read(authRepositoryProvider);
    const std::shared_ptr<PreferenceStore> preferences = build->read(prefsProvider);
    co_await repository->logout();
    clearCachedUser(*preferences);
    setState(AuthState::guest());
    if (build->mounted())
        build->invalidate(appConfigProvider);
}

} // namespace lirafon
