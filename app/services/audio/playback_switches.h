// The four playback switches of the preferences, kept beside the handler they govern: each is
// stored, then handed to the handler.
#pragma once

#include "core/config/user_preferences.h"

namespace lirafon {

class ResumePlaybackController : public BoolPreference {
public:
    ResumePlaybackController() : BoolPreference(preference_keys::kResumePlayback, true) {}

protected:
    // Turned off, it also forgets the remembered position.
    QCoro::Task<> apply(bool value) override;
};

class DuckOnInterruptionController : public BoolPreference {
public:
    DuckOnInterruptionController() : BoolPreference(preference_keys::kDuckOnInterruption, true) {}

protected:
    QCoro::Task<> apply(bool value) override;
};

class NormalizeVolumeController : public BoolPreference {
public:
    NormalizeVolumeController() : BoolPreference(preference_keys::kNormalizeVolume, false) {}

    // A stored "on" reaches the handler when the holder is first built.
    bool build(RefHandle ref);

protected:
    QCoro::Task<> apply(bool value) override;
};

class TrackHistoryController : public BoolPreference {
public:
    TrackHistoryController() : BoolPreference(preference_keys::kPlayHistory, true, Privacy::offTakesEffectAlways) {}

protected:
    QCoro::Task<> apply(bool value) override;
};

inline const NotifierProvider<ResumePlaybackController> resumePlaybackProvider;
inline const NotifierProvider<DuckOnInterruptionController> duckOnInterruptionProvider;
inline const NotifierProvider<NormalizeVolumeController> normalizeVolumeProvider;
inline const NotifierProvider<TrackHistoryController> trackHistoryEnabledProvider;

} // namespace lirafon
