// What the three sign-in screens share beside the screen-state base: the configuration at hand and
// the sign-in completion.
#pragma once

#include "core/state/screen_state.h"
#include "data/models/app_config.h"
#include "data/models/app_user.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace lirafon {

class AuthScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using ScreenState::ScreenState;

protected:
    // The configuration the client holds now, or none while none is loaded.
    std::optional<AppConfig> currentConfig() const;

    // Waits for a sign-in's user, then completes the sign-in: the sign-in state takes the user, also
    // when the screen closed meanwhile (the session's tokens are already stored).
    QCoro::Task<> signInWith(QCoro::Task<AppUser> signingIn);
    // The same for a user at hand.
    static void completeSignIn(ProviderContainer& holders, const AppUser& user);
};

} // namespace lirafon
