// Turning a queue entry into what the player plays. A file of this computer plays from its path,
// with its cover looked up when the entry has none. A track of the service is asked for just
// before it plays; a finished download (from the offline lookup) goes before its stream and also
// plays when the service cannot be reached. A stream's address is chosen by the listener's
// quality, the network and the configuration's defaults.
//
// The resolver changes nothing itself: it tells what it found, and the handler applies that to
// its queue and its published state. A resolution owns what it uses, so it may outlive the
// resolver; it reads the quality settings as they are when the service has answered.
#pragma once

#include "audio_handler_settings.h"
#include "audio_source.h"
#include "playback_quality.h"
#include "queue_entry.h"
#include "source_choice.h"

#include "core/storage/offline_track.h"
#include "data/models/gate.h"
#include "data/models/track.h"
#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lirafon {

class PlayerRepository;

// An entry resolved into a source.
struct ResolvedSource {
    QueueEntry entry;        // as the service, the download or the cover lookup describe it
    AudioSource source;
    Track track;             // the track to show as current
    QString lyric;
    bool reportable = false; // resolved through the service, so its play may be reported
    QString album;           // the title of the post, as the service names it
};

struct TrackResolution {
    // None when the entry cannot play now.
    std::optional<ResolvedSource> resolved;
    // The entry as resolution found it, to take the queued one's place.
    std::optional<QueueEntry> rewritten;
    // No longer wanted part-way: only a cover found before that is told.
    bool abandoned = false;
    // The service's message when it could not be asked and no copy was downloaded.
    std::optional<QString> failure;
    // The service refused the track and no copy was downloaded.
    std::optional<Gate> refusal;
    // The quality of the source chosen, to show; none inside for an address under no known
    // quality. Unset when no quality was chosen.
    std::optional<std::optional<PlaybackQuality>> quality;
    // The service's continuation of the track.
    QList<TrackLight> suggestions;
};

class TrackResolver {
public:
    // Asked after every wait; false abandons the resolution.
    using StillWanted = std::function<bool()>;

    // `settings` gives the cover lookup, read as each resolution starts.
    TrackResolver(OfflineLookup offlineLookup, std::shared_ptr<PlayerRepository> repository,
                  const AudioHandlerSettings& settings);

    QualitySettings& quality() { return *m_quality; }
    const QualitySettings& quality() const { return *m_quality; }

    // Fails only with what the service's answer could not be read as (a malformed reply).
    QCoro::Task<TrackResolution> resolve(QueueEntry entry, StillWanted stillWanted) const;
    // The stream of the track by the quality settings, told on the debug log.
    SourceChoice chooseStream(const Track& track) const;

private:
    OfflineLookup m_offlineLookup;
    std::shared_ptr<PlayerRepository> m_repository;
    const AudioHandlerSettings& m_settings;
    std::shared_ptr<QualitySettings> m_quality = std::make_shared<QualitySettings>();
};

} // namespace lirafon
