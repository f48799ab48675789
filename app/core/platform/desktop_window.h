#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWindow>

namespace lirafon {

// Sets up the main window through the window plug-in: 1280 x 800, centred, at least 960 x 640,
// titled with the product's name. Returns once these options are in effect; the window is shown
// and focused later, when the host has shown it with the engine's first frame.
QCoro::Task<> setupDesktopWindow(QPointer<QWindow> window);

// Shows the main window and gives it the focus, as a media controller asks to see the player; a
// window plug-in that cannot do it leaves the window as it is.
QCoro::Task<> bringDesktopWindowForward();

} // namespace lirafon
