#include "user_preferences.h"

#include "core/storage/preference_store.h"
#include "services/analytics/analytics_service.h"

#include <algorithm>
#include <exception>

namespace lirafon {

bool BoolPreference::build(RefHandle ref)
{
    return ref->read(prefsProvider)->getBool(QString::fromLatin1(m_key)).value_or(m_defaultValue);
}

QCoro::Task<> BoolPreference::store(bool value)
{
    const auto self = keepAlive();
    setState(value);
    std::exception_ptr failure;
    try {
        ref()->read(prefsProvider)->setBool(QString::fromLatin1(m_key), value);
    } catch (const PreferenceWriteError&) {
        failure = std::current_exception();
    }
    if (failure) {
        if (m_privacy == Privacy::offTakesEffectAlways && !value)
            co_await apply(value);
        std::rethrow_exception(failure);
    }
    co_await apply(value);
}

QCoro::Task<> BoolPreference::apply(bool)
{
    co_return;
}

QCoro::Task<> CrashReportsController::apply(bool value)
{
    ref()->read(analyticsProvider)->setEnabled(value);
    co_return;
}

double TextScaleController::build(RefHandle ref)
{
    return ref->read(prefsProvider)->getDouble(QString::fromLatin1(preference_keys::kTextScale)).value_or(1.0);
}

QCoro::Task<> TextScaleController::store(double value)
{
    const auto self = keepAlive();
    // Two decimals, as the settings show it: 1.456 becomes 1.46.
    const double scale = QString::number(std::clamp(value, kMinimum, kMaximum), 'f', 2).toDouble();
    setState(scale);
    ref()->read(prefsProvider)->setDouble(QString::fromLatin1(preference_keys::kTextScale), scale);
    co_return;
}

VizStyle VizStyleController::build(RefHandle ref)
{
    return parseVizStyle(ref->read(prefsProvider)->getString(QString::fromLatin1(preference_keys::kVizStyle)));
}

QCoro::Task<> VizStyleController::store(VizStyle style)
{
    const auto self = keepAlive();
    setState(style);
    ref()->read(prefsProvider)->setString(QString::fromLatin1(preference_keys::kVizStyle), vizStyleName(style));
    co_return;
}

LIRAFON_REGISTER_HOLDER(latinDigitsProvider);
LIRAFON_REGISTER_HOLDER(reduceMotionProvider);
LIRAFON_REGISTER_HOLDER(gregorianDatesProvider);
LIRAFON_REGISTER_HOLDER(lyricsFirstProvider);
LIRAFON_REGISTER_HOLDER(resumePlaybackProvider);
LIRAFON_REGISTER_HOLDER(duckOnInterruptionProvider);
LIRAFON_REGISTER_HOLDER(normalizeVolumeProvider);
LIRAFON_REGISTER_HOLDER(trackHistoryEnabledProvider);
LIRAFON_REGISTER_HOLDER(crashReportsProvider);
LIRAFON_REGISTER_HOLDER(textScaleProvider);
LIRAFON_REGISTER_HOLDER(vizStyleProvider);

} // namespace lirafon
