/*
 * Loads the player's settings from the preference store and carries changes to the store and the
 * audio handler. Each build reads its keys, with a default for an absent one. Each store function
 * holds its controller, publishes the new state first, and then deals with the handler and the
 * store. The order of those two differs: a quality is stored before its handler call is awaited,
 * the speed and the effects after theirs. Asynchronous work begun by a build is detached, so the
 * state is returned without waiting for it. The providers at the end expose the platform
 * equalizer, which can be null.
 */
#include "playback_preferences.h"

#include "core/config/user_preferences.h"
#include "core/storage/preference_store.h"
#include "core/utils/uncaught_errors.h"

#include <algorithm>
#include <cmath>

namespace lirafon {

namespace {

QString keyOf(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

std::optional<PlaybackQuality> QualityPreference::stored(const RefHandle& ref) const
{
    const std::optional<QString> key = ref->read(prefsProvider)->getString(keyOf(m_key));
    return key ? qualityFromKey(*key) : std::nullopt;
}

// The preference is written before the handler is awaited, so the choice is kept even if handOver
// throws. Choosing none removes the key, so that stored() finds nothing next time.
QCoro::Task<> QualityPreference::store(std::optional<PlaybackQuality> quality)
{
    // Held to the end of the coroutine, since handOver runs on this object and may suspend.
    const auto self = keepAlive();
    setState(quality);
    const RefHandle handle = ref();
    const std::shared_ptr<PreferenceStore> preferences = handle->read(prefsProvider);
    if (quality)
        preferences->setString(keyOf(m_key), qualityKey(*quality));
    else
        preferences->remove(keyOf(m_key));
    co_await handOver(handle->read(audioHandlerProvider), quality);
}

QualityController::QualityController()
    : QualityPreference(preference_keys::kPlaybackQuality)
{
}

QCoro::Task<> QualityController::handOver(std::shared_ptr<OrvelAudioHandler> handler, std::optional<PlaybackQuality> quality)
{
    co_await handler->setQuality(quality);
}

CellularQualityController::CellularQualityController()
    : QualityPreference(preference_keys::kPlaybackQualityCellular)
{
}

std::optional<PlaybackQuality> CellularQualityController::build(RefHandle ref)
{
    const std::optional<PlaybackQuality> quality = stored(ref);
    // Without a stored quality the handler is not called at all.
    if (quality)
        lirafon::detach(handOver(ref->read(audioHandlerProvider), quality));
    return quality;
}

QCoro::Task<> CellularQualityController::handOver(std::shared_ptr<OrvelAudioHandler> handler,
                                                  std::optional<PlaybackQuality> quality)
{
    co_await handler->setCellularQuality(quality);
}

double SpeedController::normalized(double speed)
{
    // Clamps first, then rounds by way of text: 1.256 is written as "1.26" and read back as 1.26,
    // while 3.0 becomes 2.0.
    return QString::number(std::clamp(speed, kMinimum, kMaximum), 'f', 2).toDouble();
}

double SpeedController::build(RefHandle ref)
{
    const double speed = ref->read(prefsProvider)->getDouble(keyOf(preference_keys::kPlaybackSpeed)).value_or(1.0);
    // Exactly 1.0, which also stands for an absent key, is not sent to the handler.
    if (speed != 1.0)
        lirafon::detach(ref->read(audioHandlerProvider)->setSpeed(speed));
    return speed;
}

QCoro::Task<> SpeedController::store(double speed)
{
    const auto self = keepAlive();
    const double value = normalized(speed);
    setState(value);
    const RefHandle handle = ref();
    // An exception from setSpeed leaves the coroutine here, so the speed is saved only after the
    // handler's call has succeeded.
    co_await handle->read(audioHandlerProvider)->setSpeed(value);
    handle->read(prefsProvider)->setDouble(keyOf(preference_keys::kPlaybackSpeed), value);
}

int CrossfadeController::build(RefHandle ref)
{
    const int seconds = int(ref->read(prefsProvider)->getInt(keyOf(preference_keys::kCrossfadeSeconds)).value_or(0));
    // Unlike the speed, the crossfade is sent even at its default of 0.
    ref->read(audioHandlerProvider)->setCrossfade(seconds);
    return seconds;
}

QCoro::Task<> CrossfadeController::store(int seconds)
{
    const auto self = keepAlive();
    // 20 becomes 12 and -3 becomes 0; the state, the handler and the store all get this clamped
    // value.
    const int value = std::clamp(seconds, 0, kLongest);
    setState(value);
    ref()->read(audioHandlerProvider)->setCrossfade(value);
    ref()->read(prefsProvider)->setInt(keyOf(preference_keys::kCrossfadeSeconds), value);
    // Nothing above awaits; this statement is what makes the function a coroutine.
    co_return;
}

double AudioEffectsController::migrateGain(double gain)
{
    // A stored 600 becomes 6.0 and 2000 is capped at 10.0. Values up to 10.0 pass unchanged, so
    // migrating a gain twice gives the same result as once.
    return gain > 10.0 ? std::clamp(gain / 100.0, 0.0, 10.0) : gain;
}

AudioEffectsState AudioEffectsController::build(RefHandle ref)
{
    const std::shared_ptr<PreferenceStore> preferences = ref->read(prefsProvider);
    AudioEffectsState state;
    state.equalizerEnabled = preferences->getBool(keyOf(preference_keys::kEqualizerEnabled)).value_or(false);
    // The migrated gain is not written back here; the store gets the new scale when storeBassGain
    // next runs.
    state.bassGain = migrateGain(preferences->getDouble(keyOf(preference_keys::kBassGain)).value_or(0.0));
    lirafon::detach(apply(ref->read(audioHandlerProvider), state));
    return state;
}

QCoro::Task<> AudioEffectsController::storeBassGain(double gain)
{
    const auto self = keepAlive();
    const AudioEffectsState next = state().copyWith(std::clamp(gain, 0.0, 10.0));
    setState(next);
    const RefHandle handle = ref();
    co_await apply(handle->read(audioHandlerProvider), next);
    handle->read(prefsProvider)->setDouble(keyOf(preference_keys::kBassGain), next.bassGain);
}

QCoro::Task<> AudioEffectsController::storeEqualizerEnabled(bool enabled)
{
    const auto self = keepAlive();
    // The empty first argument keeps the current bassGain.
    const AudioEffectsState next = state().copyWith(std::nullopt, enabled);
    setState(next);
    const RefHandle handle = ref();
    // apply returns early without platform effects and swallows a refused equalizer switch, so the
    // setting is stored in both cases.
    co_await apply(handle->read(audioHandlerProvider), next);
    handle->read(prefsProvider)->setBool(keyOf(preference_keys::kEqualizerEnabled), next.equalizerEnabled);
}

namespace {

// Takes the equalizer by value, so the coroutine frame keeps it alive after setBandGain has
// returned.
QCoro::Task<> setBandGainIgnoringRefusal(std::shared_ptr<PlatformEqualizer> equalizer, int band, double gain)
{
    try {
        co_await equalizer->setBandGain(band, gain);
    } catch (const std::exception&) {
        // The band keeps the gain the platform has; its slider follows that.
    }
}

} // namespace

void AudioEffectsController::setBandGain(int band, double gain)
{
    if (const std::shared_ptr<PlatformEqualizer> equalizer = ref()->read(audioHandlerProvider)->platformEqualizer)
        lirafon::detach(setBandGainIgnoringRefusal(equalizer, band, gain));
}

// Both parameters are copies because build detaches this coroutine, which may outlast the caller's
// locals.
QCoro::Task<> AudioEffectsController::apply(std::shared_ptr<OrvelAudioHandler> handler, AudioEffectsState state)
{
    // platformEqualizer is dereferenced below, so this check must stay ahead of it.
    if (!handler->hasPlatformEffects())
        co_return;
    try {
        co_await handler->platformEqualizer->setEnabled(state.equalizerEnabled);
    } catch (const std::exception&) {
        // The switch stays as the user set it; the platform keeps what it had.
    }
    // Outside the try block, so the bass gain is sent even when the equalizer refused the switch.
    handler->setBassGain(state.bassGain);
}

const Provider<bool> platformEffectsProvider(
    [](RefHandle ref) { return ref->watch(audioHandlerProvider)->hasPlatformEffects(); });

const FutureProvider<std::optional<EqualizerParameters>> equalizerParametersProvider(
    [](RefHandle ref) -> QCoro::Task<std::optional<EqualizerParameters>> {
        // This local pointer keeps the equalizer alive while its parameters are awaited.
        const std::shared_ptr<PlatformEqualizer> equalizer = ref->watch(audioHandlerProvider)->platformEqualizer;
        if (!equalizer)
            co_return std::nullopt;
        try {
            co_return co_await equalizer->parameters();
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
    });

const Family<detail::StreamKind<double>, int> equalizerBandGainProvider =
    StreamProvider<double>::family<int>([](StreamRefHandle<double> ref, int band) {
        const std::shared_ptr<PlatformEqualizer> equalizer = ref->watch(audioHandlerProvider)->platformEqualizer;
        if (!equalizer) {
            ref->add(0.0);
            return;
        }
        ref->add(equalizer->bandGain(band));
        // The signal carries the index of the changed band, so the slot filters for its own.
        // Capturing keep holds the equalizer for as long as the connection exists; r is a raw
        // pointer, so the connection has to end with the ref's context.
        QObject::connect(equalizer.get(), &PlatformEqualizer::bandGainChanged, ref->context(),
                         [r = ref.get(), band, keep = equalizer](int changed, double gain) {
                             if (changed == band)
                                 r->add(gain);
                         });
    });

} // namespace lirafon
