#pragma once

#include <QCoro/QCoroTask>

namespace lirafon {

// Sets up and shows the main window through the window plug-in: 1280 x 800, centred, at least
// 960 x 640, titled "لیرا فون", then shown and focused.
QCoro::Task<> setupDesktopWindow();

} // namespace lirafon
