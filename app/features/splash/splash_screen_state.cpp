#include "splash_screen_state.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/platform/web_links.h"

namespace lirafon {

void SplashScreenState::opened()
{
    m_config = container().observe(appConfigProvider, [this] {
        const AsyncValue<AppConfig> state = container().read(appConfigProvider);
        show(state);
        if (state.hasValue() && claimRestore())
            restore();
    });
    const AsyncValue<AppConfig> state = container().read(appConfigProvider);
    show(state);
    // The page is still being built: the restore may settle the sign-in state at once, which makes
    // the router replace this page, so it starts once the build has returned.
    if (state.hasValue() && claimRestore())
        QMetaObject::invokeMethod(this, &SplashScreenState::restore, Qt::QueuedConnection);
}

void SplashScreenState::show(const AsyncValue<AppConfig>& state)
{
    m_view = splashViewFor(state);
    m_blocking = splashBlockingFor(m_view, state, Env::instance().flavor);
    const AppConfig* config = state.valueOrNull();
    m_updateUrl = config ? config->version.updateUrl().value_or(QString()) : QString();
    if (config) {
        m_body = splashBodyTexts(config->splash, config->site.name);
    } else {
        const std::optional<AppConfig> cached = container().read(cachedAppConfigProvider);
        m_body = cached ? splashBodyTexts(cached->splash, cached->site.name) : splashBodyTexts(std::nullopt, QString());
    }
    emit changed();
}

bool SplashScreenState::claimRestore()
{
    if (m_restoreStarted)
        return false;
    m_restoreStarted = true;
    emit restoreStartedChanged();
    return true;
}

void SplashScreenState::restore()
{
    // Not awaited: the sign-in state it settles reaches the router through authProvider.
    if (hasContainer())
        container().read(authProvider.notifier())->restoreSession();
}

void SplashScreenState::pressBlockingButton()
{
    if (!hasContainer())
        return;
    if (m_view == SplashView::Update) {
        if (!m_updateUrl.isEmpty())
            WebLinks::open(m_updateUrl);
        return;
    }
    container().invalidate(appConfigProvider);
}

} // namespace lirafon
