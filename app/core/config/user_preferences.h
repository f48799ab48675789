// The user's preferences: one holder per preference, read from the preference store when first
// built and written through by its controller's set. Where a preference governs a long-lived
// service, set also hands the new value to that service; those switches live beside their
// service (the error reports' and playback's).
#pragma once

#include "viz_style.h"

#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

namespace lirafon {

namespace preference_keys {
inline constexpr char kLatinDigits[] = "cv_latin_digits";
inline constexpr char kReduceMotion[] = "cv_reduce_motion";
inline constexpr char kGregorianDates[] = "cv_gregorian_dates";
inline constexpr char kLyricsFirst[] = "cv_lyrics_first";
inline constexpr char kResumePlayback[] = "cv_resume_playback";
inline constexpr char kDuckOnInterruption[] = "cv_duck_on_interruption";
inline constexpr char kNormalizeVolume[] = "cv_normalize_volume";
inline constexpr char kPlayHistory[] = "cv_play_history";
inline constexpr char kCrashReports[] = "cv_crash_reports";
inline constexpr char kTextScale[] = "cv_text_scale";
inline constexpr char kVizStyle[] = "cv_viz_style";
inline constexpr char kPlaybackQuality[] = "cv_playback_quality";
inline constexpr char kPlaybackQualityCellular[] = "cv_playback_quality_cellular";
inline constexpr char kPlaybackSpeed[] = "cv_playback_speed";
inline constexpr char kCrossfadeSeconds[] = "cv_crossfade_seconds";
inline constexpr char kEqualizerEnabled[] = "cv_eq_enabled";
inline constexpr char kBassGain[] = "cv_bass_gain";
inline constexpr char kDownloadWifiOnly[] = "cv_download_wifi_only";
inline constexpr char kDownloadChargingOnly[] = "cv_download_charging_only";
inline constexpr char kDownloadCapGb[] = "cv_download_cap_gb";
inline constexpr char kDownloadStorageRoot[] = "cv_download_storage_root";
inline constexpr char kDesktopDownloadDir[] = "cv_desktop_download_dir";
inline constexpr char kScanFolders[] = "cv_scan_folders";
} // namespace preference_keys

// An on/off preference. set changes the state at once, so that watchers rebuild before anything
// is written, then writes the store and, once that succeeded, applies the value to its service.
// A failed write fails set and keeps the new state; a privacy switch turned off still takes
// effect then, so that the client never does what the switch shows as off.
class BoolPreference : public Notifier<bool> {
    Q_OBJECT

public:
    bool build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(bool value) { return store(value); }
    // set, for callers in C++ that wait for it.
    QCoro::Task<> store(bool value);

    const char* key() const { return m_key; }
    bool defaultValue() const { return m_defaultValue; }

protected:
    enum class Privacy { none, offTakesEffectAlways };

    BoolPreference(const char* key, bool defaultValue, Privacy privacy = Privacy::none)
        : m_key(key), m_defaultValue(defaultValue), m_privacy(privacy)
    {
    }
    // The value's effect on its service, after it has been stored.
    virtual QCoro::Task<> apply(bool value);

private:
    const char* m_key;
    bool m_defaultValue;
    Privacy m_privacy;
};

class LatinDigitsController : public BoolPreference {
public:
    LatinDigitsController() : BoolPreference(preference_keys::kLatinDigits, true) {}
};

class ReduceMotionController : public BoolPreference {
public:
    ReduceMotionController() : BoolPreference(preference_keys::kReduceMotion, false) {}
};

class GregorianDatesController : public BoolPreference {
public:
    GregorianDatesController() : BoolPreference(preference_keys::kGregorianDates, false) {}
};

class LyricsFirstController : public BoolPreference {
public:
    LyricsFirstController() : BoolPreference(preference_keys::kLyricsFirst, false) {}
};

// The user's text scale, 0.8 to 1.4 in steps of 0.01 when set here.
class TextScaleController : public Notifier<double> {
    Q_OBJECT

public:
    static constexpr double kMinimum = 0.8;
    static constexpr double kMaximum = 1.4;

    double build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(double value) { return store(value); }
    QCoro::Task<> store(double value);
};

class VizStyleController : public Notifier<VizStyle> {
    Q_OBJECT

public:
    VizStyle build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(lirafon::VizStyle style) { return store(style); }
    QCoro::Task<> store(VizStyle style);
};

inline const NotifierProvider<LatinDigitsController> latinDigitsProvider;
inline const NotifierProvider<ReduceMotionController> reduceMotionProvider;
inline const NotifierProvider<GregorianDatesController> gregorianDatesProvider;
inline const NotifierProvider<LyricsFirstController> lyricsFirstProvider;
inline const NotifierProvider<TextScaleController> textScaleProvider;
inline const NotifierProvider<VizStyleController> vizStyleProvider;

} // namespace lirafon
