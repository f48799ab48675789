/*
 * Turns a start-up error into a reason and a detail by rethrowing it, and hands both to the QML
 * failure view.
 */
#include "startup_failure.h"

#include "core/config/env.h"

namespace lirafon {

StartupFailure describeStartupFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RefusedSetting& refused) {
        return {QString::fromUtf8(refused.what()), refused.value()};
    } catch (const std::exception& other) {
        return {QString::fromUtf8(kStartupFailedReason), QString::fromUtf8(other.what())};
    }
}

void showStartupFailure(QQuickView& view, const StartupFailure& failure)
{
    // Initial properties reach only a root created afterwards, so they are set before the source.
    view.setInitialProperties({{QStringLiteral("reason"), failure.reason}, {QStringLiteral("detail"), failure.detail}});
    view.setSource(QUrl(QString::fromLatin1(kStartupFailureViewUrl)));
}

} // namespace lirafon
