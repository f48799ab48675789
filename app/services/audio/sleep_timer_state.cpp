/*
 * Derives the remaining time and the map for QML from the stored end and length.
 */
#include "sleep_timer_state.h"

#include <algorithm>

namespace lirafon {

std::optional<std::chrono::milliseconds> SleepTimerState::remaining(const QDateTime& now) const
{
    if (!endsAt)
        return std::nullopt;
    return std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(*endsAt)));
}

QVariantMap SleepTimerState::qmlValue() const
{
    // The cast cuts toward zero: 90 seconds give 1 and 59 seconds give 0, so 0 differs from -1.
    const int totalMinutes = total ? int(std::chrono::duration_cast<std::chrono::minutes>(*total).count()) : -1;
    return {{QStringLiteral("active"), active()},
            {QStringLiteral("atTrackEnd"), atTrackEnd},
            {QStringLiteral("totalMinutes"), totalMinutes}};
}

} // namespace lirafon
