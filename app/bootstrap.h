#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickView>

namespace lirafon {

// The location of the root view's QML document inside the library.
inline constexpr char kRootViewUrl[] = "qrc:/qt/qml/Lirafon/CorvanaApp.qml";

// Prepares a QML engine to load the library's QML module.
void prepareQmlEngine(class QQmlEngine& engine);

// The composition root: prepares the UI, the environment and the platform, creates the long-lived
// services in their order and starts the root view in the given view. A failure ends it at that
// step and shows the start-up failure view in its place.
QCoro::Task<> bootstrap(QPointer<QQuickView> view, QString assetsPath);

} // namespace lirafon
