#include "splash_screen_state.h"

#include "core/providers/auth_controller.h"
#include "core/providers/app_config_providers.h"
#include "core/platform/web_links.h"

namespace lirafon {

SplashScreenState::SplashScreenState(QObject* parent)
    : QObject(parent)
{
}

void SplashScreenState::componentComplete()
{
    m_container = attachedContainer(qmlEngine(this));
    if (!m_container) {
        qWarning("SplashScreenState: no ProviderContainer is attached to this QML engine");
        return;
    }
    m_config = m_container->observe(appConfigProvider, [this] {
        const AsyncValue<AppConfig> state = m_container->read(appConfigProvider);
        show(state);
        if (state.hasValue() && claimRestore())
            restore();
    });
    const AsyncValue<AppConfig> state = m_container->read(appConfigProvider);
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
        const std::optional<AppConfig> cached = m_container->read(cachedAppConfigProvider);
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
    if (m_container)
        m_container->read(authProvider.notifier())->restoreSession();
}

void SplashScreenState::pressBlockingButton()
{
    if (!m_container)
        return;
    if (m_view == SplashView::Update) {
        if (!m_updateUrl.isEmpty())
            WebLinks::open(m_updateUrl);
        return;
    }
    m_container->invalidate(appConfigProvider);
}

} // namespace lirafon
