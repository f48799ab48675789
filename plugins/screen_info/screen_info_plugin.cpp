// Screen information in logical pixels, used to place the main window.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QGuiApplication>
#include <QScreen>

namespace {

// Answers two channel methods with screen geometry read from Qt at the moment of the call. Nothing
// is cached, so a caller learns of a changed screen only by asking again. Both replies use the
// same map for a screen, with its full size beside its available area.
QVariantMap describe(const QScreen* screen)
{
    // primaryScreen() is null while no screen is connected, and the reply is then a map without
    // any keys.
    if (!screen)
        return {};
    // The available area leaves out panels and docks where the platform reports them.
    const QRect visible = screen->availableGeometry();
    return {{QStringLiteral("width"), screen->geometry().width()},
            {QStringLiteral("height"), screen->geometry().height()},
            {QStringLiteral("visibleX"), visible.x()},
            {QStringLiteral("visibleY"), visible.y()},
            {QStringLiteral("visibleWidth"), visible.width()},
            {QStringLiteral("visibleHeight"), visible.height()},
            {QStringLiteral("scaleFactor"), screen->devicePixelRatio()}};
}

} // namespace

LIRAFON_PLUGIN_ENTRY(ScreenInfoPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kScreenInfo));
    channel->on(QStringLiteral("primaryDisplay"), [](const QVariant&) -> QVariant {
        return describe(QGuiApplication::primaryScreen());
    });
    channel->on(QStringLiteral("allDisplays"), [](const QVariant&) -> QVariant {
        QVariantList displays;
        for (const QScreen* screen : QGuiApplication::screens())
            displays.append(describe(screen));
        return displays;
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}
