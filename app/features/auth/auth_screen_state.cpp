#include "auth_screen_state.h"

#include "core/providers/auth_controller.h"
#include "core/providers/app_config_providers.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"

#include <QPointer>

#include <stdexcept>

namespace lirafon {

AuthScreenState::AuthScreenState(QObject* parent)
    : QObject(parent)
{
}

void AuthScreenState::componentComplete()
{
    m_container = attachedContainer(qmlEngine(this));
    if (!m_container) {
        qWarning("%s: no ProviderContainer is attached to this QML engine", metaObject()->className());
        return;
    }
    opened();
}

ProviderContainer& AuthScreenState::container() const
{
    if (!m_container)
        throw std::logic_error("the sign-in screen has no state-holder container");
    return *m_container;
}

std::optional<AppConfig> AuthScreenState::currentConfig() const
{
    if (!m_container || !m_container->exists(appConfigProvider))
        return std::nullopt;
    const AsyncValue<AppConfig> config = m_container->read(appConfigProvider);
    if (const AppConfig* value = config.valueOrNull())
        return *value;
    return std::nullopt;
}

void AuthScreenState::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void AuthScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

bool AuthScreenState::begin()
{
    if (m_busy)
        return false;
    setBusy(true);
    setErrorText({});
    return true;
}

void AuthScreenState::finish(QCoro::Task<> request)
{
    detach(settle(std::move(request)));
}

QCoro::Task<> AuthScreenState::settle(QCoro::Task<> request)
{
    const QPointer<AuthScreenState> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        setErrorText(userMessageFor(failure));
    setBusy(false);
}

QCoro::Task<> AuthScreenState::signInWith(QCoro::Task<AppUser> signingIn)
{
    const QPointer<ProviderContainer> holders(&container());
    const AppUser user = co_await std::move(signingIn);
    if (holders)
        completeSignIn(*holders, user);
}

void AuthScreenState::completeSignIn(ProviderContainer& holders, const AppUser& user)
{
    // The sign-in state marks onboarding as seen; the router's redirect then leaves the sign-in pages.
    holders.read(authProvider.notifier())->setUser(user);
}

} // namespace lirafon
