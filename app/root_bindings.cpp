#include "root_bindings.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/config/user_preferences.h"
#include "core/router/router.h"
#include "core/theme/cv_theme_context.h"
#include "core/theme/fonts.h"
#include "providers/theme_providers.h"
#include "player_state/network_watcher.h"
#include "player_state/session_end_playback.h"
#include "core/utils/text_scale.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/push/push_providers.h"
#include "services/download/download_holders.h"
#include "core/utils/uncaught_errors.h"

#include <QMetaProperty>

namespace lirafon {

namespace {

// This platform's toolkit tells no text scale of the system's own.
constexpr double kSystemTextScale = 1.0;

// Scales every text style found in the gadget, and in the gadgets it holds.
void scaleTextStyles(const QMetaObject& type, void* gadget, double factor)
{
    for (int index = 0; index < type.propertyCount(); ++index) {
        const QMetaProperty property = type.property(index);
        if (!property.isWritable())
            continue;
        QVariant value = property.readOnGadget(gadget);
        if (property.metaType() == QMetaType::fromType<CvTextStyle>()) {
            auto style = value.value<CvTextStyle>();
            style.font.setPixelSize(qMax(1, qRound(style.font.pixelSize() * factor)));
            property.writeOnGadget(gadget, QVariant::fromValue(style));
        } else if (const QMetaObject* inner = property.metaType().metaObject();
                   inner && (property.metaType().flags() & QMetaType::IsGadget)) {
            scaleTextStyles(*inner, value.data(), factor);
            property.writeOnGadget(gadget, value);
        }
    }
}

QCoro::Task<> openLaunchLink(std::shared_ptr<PushService> push, QPointer<DeeplinkListener> listener)
{
    const std::optional<QString> link = co_await push->takeLaunchLink();
    if (link && listener)
        listener->handle(*link);
}

} // namespace

AppTheme scaledTheme(const AppTheme& theme, double factor)
{
    AppTheme scaled = theme;
    scaleTextStyles(AppTheme::staticMetaObject, &scaled, factor);
    return scaled;
}

RootBindings::RootBindings(QObject* parent)
    : QObject(parent)
{
}

void RootBindings::componentComplete()
{
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    if (!container) {
        qWarning("RootBindings: no ProviderContainer is attached to this QML engine");
        return;
    }
    const std::shared_ptr<Router> router = container->read(routerProvider);
    // Listeners hear later changes only: the state at the start is the router's own first run.
    // Until one of these changes the splash shows its body, drawn with the fonts registered for
    // it; what may show from then on needs the others, which are in before it is drawn.
    const auto refresh = [router] {
        loadRemainingFonts();
        router->refresh();
    };
    m_subscriptions.push_back(container->listen(authProvider, [refresh](const AuthState&) { refresh(); }));
    m_subscriptions.push_back(container->observe(appConfigProvider, refresh));
    const auto handOverQualities = [container] { handOverNetworkDefaults(*container); };
    m_subscriptions.push_back(container->observe(appConfigProvider, handOverQualities));
    handOverQualities();
    // The watcher lives as long as something follows it: the handler hears of every change of
    // network for as long as the root view lives, with no screen open.
    m_subscriptions.push_back(container->observe(networkWatcherProvider, [] {}));
    m_subscriptions.push_back(container->observe(sessionEndPlaybackProvider, [] {}));
    m_subscriptions.push_back(container->observe(pushLifecycleProvider, [] {}));
    m_subscriptions.push_back(container->observe(downloadCleanerProvider, [] {}));
    followNotificationLinks(*container);
    const auto apply = [this, container] { applyTheme(*container); };
    m_subscriptions.push_back(container->observe(palettesProvider, apply));
    m_subscriptions.push_back(container->observe(themeModeProvider, apply));
    m_subscriptions.push_back(container->observe(textScaleProvider, apply));
    applyTheme(*container);
}

void RootBindings::followNotificationLinks(ProviderContainer& container)
{
    if (!m_deeplinkListener)
        return;
    const std::shared_ptr<PushService> push = container.read(pushServiceProvider);
    connect(push.get(), &PushService::taps, m_deeplinkListener.data(), &DeeplinkListener::handle);
    detach(openLaunchLink(push, m_deeplinkListener));
}

void RootBindings::handOverNetworkDefaults(ProviderContainer& container)
{
    const AsyncValue<AppConfig> config = container.read(appConfigProvider);
    if (config.hasValue())
        container.read(audioHandlerProvider)->setNetworkDefaults(config.value().player.defaultWifi,
                                                                 config.value().player.defaultCellular);
}

void RootBindings::applyTheme(ProviderContainer& container)
{
    const CvPalettes palettes = container.read(palettesProvider);
    // The toolkit of this platform cannot tell the system's light or dark setting, so following
    // the system shows the dark theme, the client's own default.
    const bool dark = container.read(themeModeProvider) != ThemeMode::Light;
    const double factor = combinedTextScale(kSystemTextScale, container.read(textScaleProvider));
    CvTextScale::instance().setFactor(factor);
    AppTheme theme = scaledTheme(AppTheme::build(dark ? palettes.dark : palettes.light), factor);
    if (theme == CvThemeContext::instance().theme() && !m_pendingTheme)
        return;
    m_pendingTheme = std::move(theme);
    if (m_themed) {
        emit themeChanging();
        return;
    }
    m_themed = true;
    commitTheme();
}

void RootBindings::commitTheme()
{
    if (m_pendingTheme)
        CvThemeContext::instance().setTheme(*std::exchange(m_pendingTheme, std::nullopt));
}

} // namespace lirafon
