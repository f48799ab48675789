// What the window shows when start-up fails, in place of the root view: why it failed and the
// setting or the error it failed on.
#pragma once

#include <QQuickView>
#include <QString>

#include <exception>

namespace lirafon {

// The reason for any failure other than a refused setting; the error's own text follows it.
inline constexpr char kStartupFailedReason[] = "راه‌اندازی برنامه با این خطا متوقف شد:";

inline constexpr char kStartupFailureViewUrl[] = "qrc:/qt/qml/Lirafon/StartupFailureView.qml";

struct StartupFailure {
    QString reason;   // Persian, right to left
    QString detail;   // the refused setting or the error's text, shown left to right
};

// For a failure that is a std::exception.
StartupFailure describeStartupFailure(const std::exception_ptr& error);

// Replaces the view's content with the failure view.
void showStartupFailure(QQuickView& view, const StartupFailure& failure);

} // namespace lirafon
