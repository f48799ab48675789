/*
 * Reads each preference from the store when its holder is built, with a default for a missing
 * value, and writes changes back. Each store() sets the state before it writes, so a failed write
 * reaches the caller as an exception while the new state stays.
 */
#include "user_preferences.h"

#include "core/storage/preference_store.h"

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
        // Kept for later because a coroutine may not co_await inside a catch handler, and apply()
        // may have to be awaited first.
        failure = std::current_exception();
    }
    if (failure) {
        // Only switching off is applied after a failed write; a failed switch to on leaves the
        // service as it was.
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

double TextScaleController::build(RefHandle ref)
{
    return ref->read(prefsProvider)->getDouble(QString::fromLatin1(preference_keys::kTextScale)).value_or(1.0);
}

// Clamps before rounding, so 2.0 is stored as 1.4 and 0.5 as 0.8. build() does not clamp: it takes
// a stored number as it is.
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

} // namespace lirafon
