#include "desktop_window.h"

#include "core/config/product.h"
#include "core/utils/uncaught_errors.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

namespace lirafon {

namespace {

QCoro::Task<QVariant> windowManager(QString method, QVariant arguments = {})
{
    return Channels::invoke(QString::fromLatin1(plugins::kWindowManager), std::move(method), std::move(arguments));
}

QCoro::Task<> showAndFocus()
{
    co_await windowManager(QStringLiteral("show"));
    co_await windowManager(QStringLiteral("focus"));
}

// Showing the window earlier would put an empty window on the screen while start-up goes on, so
// this waits for the host, which shows it once the engine has a frame with content.
void showAndFocusOnceShownByHost(QWindow& window)
{
    if (window.isVisible())
        detach(showAndFocus());
    else
        QObject::connect(&window, &QWindow::visibleChanged, &window, [] { detach(showAndFocus()); },
                         Qt::SingleShotConnection);
}

} // namespace

QCoro::Task<> bringDesktopWindowForward()
{
    try {
        co_await showAndFocus();
    } catch (const std::exception&) {
        // No window to bring forward: the request changes nothing.
    }
}

QCoro::Task<> setupDesktopWindow(QPointer<QWindow> window)
{
    co_await windowManager(QStringLiteral("ensureInitialized"));
    const QVariantMap options{
        {QStringLiteral("width"), 1280},        {QStringLiteral("height"), 800},
        {QStringLiteral("center"), true},       {QStringLiteral("minimumWidth"), 960},
        {QStringLiteral("minimumHeight"), 640}, {QStringLiteral("title"), Product::name()},
        {QStringLiteral("titleBarStyle"), QStringLiteral("normal")},
    };
    co_await windowManager(QStringLiteral("waitUntilReadyToShow"), options);
    if (window)
        showAndFocusOnceShownByHost(*window);
}

} // namespace lirafon
