#include "native_background.h"

#include <QGuiApplication>
#include <QQuickWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace lirafon {

namespace {

#if QT_CONFIG(xcb)
// Qt creates its X windows without a background, so the X server leaves whatever was on the
// screen in a newly shown window until the first frame is drawn.
void setX11Background(xcb_connection_t* connection, xcb_window_t window, const QColor& colour)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    const xcb_colormap_t colormap = attributes->colormap;
    std::free(attributes);
    const QRgba64 rgb = colour.rgba64();
    xcb_alloc_color_reply_t* allocated = xcb_alloc_color_reply(
        connection, xcb_alloc_color(connection, colormap, rgb.red(), rgb.green(), rgb.blue()), nullptr);
    if (!allocated)
        return;
    const uint32_t pixel = allocated->pixel;
    std::free(allocated);
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
}
#endif

void applyClearColour(QQuickWindow& view)
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers as an X11 application too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        setX11Background(x11->connection(), xcb_window_t(view.winId()), view.color());
#else
    Q_UNUSED(view);
#endif
}

} // namespace

void followClearColourNatively(QQuickWindow& view)
{
    applyClearColour(view);
    QObject::connect(&view, &QQuickWindow::colorChanged, &view, [&view] { applyClearColour(view); });
}

} // namespace lirafon
