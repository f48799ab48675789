// Desktop window control for the main window: size, minimum size, centring, title, show, focus.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QQuickWindow>
#include <QScreen>

namespace {

// Drives the engine's main window for channel callers. The handlers hold a QPointer to the view
// taken at registration and pass it through one check before touching the window, so a view that
// is missing or already destroyed gives a no_window error, not a dangling pointer. Options are
// applied in one pass, with centring after sizing because it measures the result.
QQuickWindow* requireWindow(const QPointer<QQuickWindow>& window)
{
    if (!window)
        throw lirafon::ChannelError(QStringLiteral("no_window"), QStringLiteral("the engine has no view"));
    return window;
}

void applyOptions(QQuickWindow* window, const QVariantMap& options)
{
    // An absent key gives an invalid QVariant, which tells an option left out from one set to 0.
    const auto value = [&](const char* key) { return options.value(QLatin1String(key)); };
    // The minimum goes before the size, which is clamped to it: with a minimum width of 800, a
    // requested 600 becomes 800.
    if (value("minimumWidth").isValid() || value("minimumHeight").isValid())
        window->setMinimumSize(QSize(value("minimumWidth").toInt(), value("minimumHeight").toInt()));
    if (value("width").isValid() && value("height").isValid())
        window->resize(qMax(value("width").toInt(), window->minimumWidth()),
                       qMax(value("height").toInt(), window->minimumHeight()));
    if (value("title").isValid())
        window->setTitle(value("title").toString());
    if (value("center").toBool() && window->screen()) {
        // A window larger than the screen keeps its top-left corner, and so its title bar, on it.
        const QRect area = window->screen()->availableGeometry();
        // The outer size includes the title bar and borders. In an area 1000 wide, an outer width
        // of 600 gives an offset of 200, while 1200 gives -100, raised to 0.
        const QSize outer = window->frameGeometry().size();
        window->setFramePosition(QPoint(area.x() + qMax(0, (area.width() - outer.width()) / 2),
                                        area.y() + qMax(0, (area.height() - outer.height()) / 2)));
    }
}

QVariantMap describe(const QQuickWindow* window)
{
    // The position is that of the frame, but the width and height are those of the content inside
    // it.
    return {{QStringLiteral("x"), window->framePosition().x()},
            {QStringLiteral("y"), window->framePosition().y()},
            {QStringLiteral("width"), window->width()},
            {QStringLiteral("height"), window->height()},
            {QStringLiteral("minimumWidth"), window->minimumWidth()},
            {QStringLiteral("minimumHeight"), window->minimumHeight()},
            {QStringLiteral("title"), window->title()},
            {QStringLiteral("visible"), window->isVisible()},
            {QStringLiteral("active"), window->isActive()}};
}

} // namespace

LIRAFON_PLUGIN_ENTRY(WindowManagerPluginRegisterWithRegistrar)
{
    auto* plugin = lirafon::PluginRegistrar::from(registrar);
    // A null view does not stop the registration; the calls report it later.
    const QPointer<QQuickWindow> window = plugin->view();
    auto channel = std::make_shared<lirafon::MethodChannel>(plugin->name());
    channel->on(QStringLiteral("ensureInitialized"), [window](const QVariant&) -> QVariant {
        requireWindow(window);
        return {};
    });
    // Applies the options at once and leaves the window hidden or shown as it was.
    channel->on(QStringLiteral("waitUntilReadyToShow"), [window](const QVariant& options) -> QVariant {
        applyOptions(requireWindow(window), options.toMap());
        return {};
    });
    channel->on(QStringLiteral("show"), [window](const QVariant&) -> QVariant {
        requireWindow(window)->show();
        return {};
    });
    channel->on(QStringLiteral("focus"), [window](const QVariant&) -> QVariant {
        // Focusing brings the window forward too, as desktops do, with a window manager or without.
        QQuickWindow* shown = requireWindow(window);
        shown->raise();
        shown->requestActivate();
        return {};
    });
    channel->on(QStringLiteral("state"), [window](const QVariant&) -> QVariant {
        return describe(requireWindow(window));
    });
    plugin->setHandler(std::move(channel));
}
