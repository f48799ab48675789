// Where playback left off, kept in the preference store across runs: the resume position of one
// track and the last track played.
#pragma once

#include "core/utils/ordered_json.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace lirafon {

class PreferenceStore;

namespace preference_keys {
inline constexpr char kResumeTrack[] = "cv_resume_track";
inline constexpr char kResumeMs[] = "cv_resume_ms";
inline constexpr char kLastTrack[] = "cv_last_track";
} // namespace preference_keys

class PlaybackMemory {
public:
    explicit PlaybackMemory(std::shared_ptr<PreferenceStore> preferences) : m_preferences(std::move(preferences)) {}

    // The track's resume key ("1520:3") and its position. Writes throw PreferenceWriteError.
    void save(const QString& key, qint64 ms);
    void clear();
    // Forgets the resume point and the last track: they belong to the listener who played them.
    void forget();
    // The saved position of the track with that key; 0 when another track's is saved or none is.
    qint64 positionFor(const QString& key) const;

    void saveLastTrack(const OrderedJsonObject& track);
    // The last track's object; none when it is absent, empty or not a JSON object.
    std::optional<QJsonObject> readLastTrack() const;

private:
    std::shared_ptr<PreferenceStore> m_preferences;
};

} // namespace lirafon
