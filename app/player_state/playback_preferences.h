// The playback settings the user keeps: the stream qualities, the speed, the crossfade and the
// sound effects. Each controller reads its key when its holder is first built, writes through
// when set, and tells the audio handler. Start-up has already handed the stored qualities, speed
// and crossfade to the handler, so building a holder only repeats what the handler has.
#pragma once

#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/audio/platform_equalizer.h"
#include "services/audio/playback_quality.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lirafon {

struct AudioEffectsState {
    Q_GADGET
    Q_PROPERTY(bool equalizerEnabled MEMBER equalizerEnabled)
    Q_PROPERTY(double bassGain MEMBER bassGain)

public:
    bool equalizerEnabled = false;
    double bassGain = 0.0; // decibels, 0 to 10

    AudioEffectsState copyWith(std::optional<double> newBassGain, std::optional<bool> newEqualizerEnabled = std::nullopt) const
    {
        return {newEqualizerEnabled.value_or(equalizerEnabled), newBassGain.value_or(bassGain)};
    }
    friend bool operator==(const AudioEffectsState&, const AudioEffectsState&) = default;
};

// A stored stream quality; none (no key) is automatic choice.
class QualityPreference : public Notifier<std::optional<PlaybackQuality>> {
    Q_OBJECT

public:
    // A quality's key, or "" for automatic choice.
    Q_INVOKABLE QCoro::QmlTask set(const QString& key) { return store(qualityFromKey(key)); }
    QCoro::Task<> store(std::optional<PlaybackQuality> quality);

protected:
    explicit QualityPreference(const char* key) : m_key(key) {}
    // An unknown key reads as automatic.
    std::optional<PlaybackQuality> stored(const RefHandle& ref) const;
    virtual QCoro::Task<> handOver(std::shared_ptr<OrvelAudioHandler> handler, std::optional<PlaybackQuality> quality) = 0;

private:
    const char* m_key;
};

// The preferred quality; a new one reloads the current track at the same position.
class QualityController : public QualityPreference {
public:
    QualityController();
    std::optional<PlaybackQuality> build(RefHandle ref) { return stored(ref); }

protected:
    QCoro::Task<> handOver(std::shared_ptr<OrvelAudioHandler> handler, std::optional<PlaybackQuality> quality) override;
};

// The quality on mobile data; the handler reloads for it only while on mobile data.
class CellularQualityController : public QualityPreference {
public:
    CellularQualityController();
    std::optional<PlaybackQuality> build(RefHandle ref);

protected:
    QCoro::Task<> handOver(std::shared_ptr<OrvelAudioHandler> handler, std::optional<PlaybackQuality> quality) override;
};

class SpeedController : public Notifier<double> {
    Q_OBJECT

public:
    static constexpr double kMinimum = 0.5;
    static constexpr double kMaximum = 2.0;
    // Within 0.5 to 2.0, to two decimals.
    static double normalized(double speed);

    double build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(double speed) { return store(speed); }
    QCoro::Task<> store(double speed);
};

class CrossfadeController : public Notifier<int> {
    Q_OBJECT

public:
    static constexpr int kLongest = 12;

    int build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(int seconds) { return store(seconds); }
    QCoro::Task<> store(int seconds);
};

// The equalizer switch and the bass gain. Both are kept wherever the platform has no effects;
// only where it has them do they reach its equalizer and loudness enhancer.
class AudioEffectsController : public Notifier<AudioEffectsState> {
    Q_OBJECT

public:
    // A gain stored on the earlier scale (above 10) is a hundred times too large.
    static double migrateGain(double gain);

    AudioEffectsState build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask setBassGain(double gain) { return storeBassGain(gain); }
    Q_INVOKABLE QCoro::QmlTask setEqualizerEnabled(bool enabled) { return storeEqualizerEnabled(enabled); }
    // One band of the platform's equalizer; a refusal is ignored and nothing is stored.
    Q_INVOKABLE void setBandGain(int band, double gain);
    QCoro::Task<> storeBassGain(double gain);
    QCoro::Task<> storeEqualizerEnabled(bool enabled);

private:
    static QCoro::Task<> apply(std::shared_ptr<OrvelAudioHandler> handler, AudioEffectsState state);
};

inline const NotifierProvider<QualityController> qualityProvider;
inline const NotifierProvider<CellularQualityController> cellularQualityProvider;
inline const NotifierProvider<SpeedController> speedProvider;
inline const NotifierProvider<CrossfadeController> crossfadeProvider;
inline const NotifierProvider<AudioEffectsController> audioEffectsProvider;

// Whether the handler has the platform's equalizer and loudness enhancer.
extern const Provider<bool> platformEffectsProvider;
// The platform equalizer's bands and gain range; none without platform effects or when they fail
// to load.
extern const FutureProvider<std::optional<EqualizerParameters>> equalizerParametersProvider;
// The gain of one band of the platform's equalizer, by its index: the current one, then each
// change; 0 without platform effects.
extern const Family<detail::StreamKind<double>, int> equalizerBandGainProvider;

} // namespace lirafon
