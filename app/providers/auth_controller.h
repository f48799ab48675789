// The sign-in state and what changes it: restoring the stored session at start, taking over a new
// session, refreshing the user, signing out, and falling back to guest when the REST client can no
// longer renew the session.
#pragma once

#include "auth_state.h"

#include "data/repositories/auth_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lirafon {

class PreferenceStore;

// The JSON of the signed-in user, so that a start without network still knows who it is.
inline constexpr char kCachedUserKey[] = "cv_cached_user";

inline const auto authRepositoryProvider = Provider<std::shared_ptr<AuthRepository>>([](RefHandle ref) {
    return AuthRepository::create(ref->watch(apiClientProvider), ref->watch(tokenStorageProvider));
});

class AuthController : public Notifier<AuthState> {
    Q_OBJECT

public:
    // Unknown; every session-expired announcement of the REST client forgets the cached user and
    // sets guest.
    AuthState build(RefHandle ref);

    // Called once, by the splash screen.
    Q_INVOKABLE QCoro::QmlTask restore() { return restoreSession(); }
    QCoro::Task<> restoreSession();
    // A user has signed in: authenticated, remembered, onboarding seen, configuration reloaded.
    Q_INVOKABLE void setUser(const lirafon::AppUser& user);
    // Fetches the signed-in user anew; a failure of the service is ignored.
    Q_INVOKABLE QCoro::QmlTask refreshUser() { return refreshSignedInUser(); }
    QCoro::Task<> refreshSignedInUser();
    // Tells the service, forgets the session and the user (also without network), guest, and
    // reloads the configuration.
    Q_INVOKABLE QCoro::QmlTask logout() { return signOut(); }
    QCoro::Task<> signOut();

private:
    static void cacheUser(PreferenceStore& preferences, const AppUser& user);
    static std::optional<AppUser> readCachedUser(const PreferenceStore& preferences);
    static void clearCachedUser(PreferenceStore& preferences);
};

inline const NotifierProvider<AuthController> authProvider;

} // namespace lirafon
