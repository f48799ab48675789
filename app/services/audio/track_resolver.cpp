/*
 * Resolves an entry along one of two paths: a local file needs at most a cover lookup, while a
 * service track needs the offline lookup and then the service's answer. After each wait the caller
 * is asked whether the result is still wanted. What was found comes back as a TrackResolution,
 * whose unset fields tell the handler what did not happen.
 */
#include "track_resolver.h"

#include "audio_texts.h"

#include "core/network/api_exception.h"
#include "core/utils/log.h"
#include "data/repositories/player_repository.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <exception>

namespace lirafon {

namespace {

TrackResolution abandoned()
{
    TrackResolution resolution;
    resolution.abandoned = true;
    return resolution;
}

// Shared by resolution and chooseStream, so a choice made either way is logged. The address passes
// through addressForLog first, which keeps its signed query out of the log.
SourceChoice chooseLogged(const Track& track, const QualitySettings& quality)
{
    const SourceChoice choice = resolveSource(track.playback, quality);
    namespace text = audio_texts::debug;
    debugLog("[audio] ", QString::fromUtf8(text::kQualities) + QStringList(track.playback.keys()).join(QStringLiteral(", "))
                             + QString::fromUtf8(text::kPreferred)
                             + (quality.preferred ? qualityKey(*quality.preferred) : QString::fromUtf8(text::kAutomatic))
                             + QString::fromUtf8(text::kCellular)
                             + (quality.onCellular ? QStringLiteral("true") : QStringLiteral("false"))
                             + QString::fromUtf8(text::kChosen)
                             + (choice.url.isEmpty() ? QString::fromUtf8(text::kNone) : addressForLog(choice.url)));
    return choice;
}

// The parameters are taken by value because a coroutine's frame keeps them across its waits;
// references could dangle once the caller has returned.
QCoro::Task<TrackResolution> resolveFile(QueueEntry entry, CoverLookup lookup, TrackResolver::StillWanted stillWanted)
{
    TrackResolution resolution;
    if (entry.cover.isEmpty() && lookup) {
        QString cover;
        try {
            // Made apart from the wait, as GCC 12 wants of a by-value argument (bootstrap.cpp).
            QCoro::Task<QString> looking = lookup(*entry.localPath);
            cover = co_await std::move(looking);
        } catch (const std::exception&) {
            // The entry keeps going without a cover.
        }
        if (!cover.isEmpty()) {
            // The duration is not carried over: the player tells it.
            entry = QueueEntry::fromDevice(entry.title, entry.singer, cover, *entry.localPath);
            // Set before the check below, so a cover that was found is still told when the
            // resolution is abandoned.
            resolution.rewritten = entry;
        }
        if (!stillWanted()) {
            resolution.abandoned = true;
            co_return resolution;
        }
    }
    resolution.resolved = ResolvedSource{entry, AudioSource::file(*entry.localPath), entry.minimalTrack(), {}, false, {}};
    co_return resolution;
}

// The service's answer, with the downloaded copy when there is one.
TrackResolution fromAnswer(const PlayableTrack& answer, const std::optional<OfflineTrack>& download,
                           const QualitySettings& quality)
{
    TrackResolution resolution;
    const Track& track = answer.track;
    // A downloaded copy plays whatever the service now says of the track.
    if (!download && (!track.playable || track.playback.isEmpty())) {
        // A track without a gate still gets a default one, so a refusal is set and can be told
        // apart from a failure.
        resolution.refusal = track.gate.value_or(Gate());
        return resolution;
    }
    const QueueEntry resolved = QueueEntry::fromTrack(track);
    // The rewritten entry and the suggestions are filled in before a source is sought, so they
    // reach the handler even when no stream address is found.
    resolution.rewritten = resolved;
    resolution.suggestions = answer.queue;
    std::optional<AudioSource> source;
    if (download) {
        source = AudioSource::file(download->filePath);
        // The quality shown is that of the downloaded copy, whatever the listener's settings ask
        // for.
        resolution.quality = qualityFromKey(download->quality);
    } else {
        const SourceChoice choice = chooseLogged(track, quality);
        resolution.quality = choice.quality;
        if (!choice.url.isEmpty())
            source = AudioSource::network(QUrl(choice.url));
    }
    // Only the stream branch can get here, with an empty address. The result then has no source,
    // but also no refusal or failure.
    if (!source) {
        debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kNoSource));
        return resolution;
    }
    resolution.resolved = ResolvedSource{resolved, *source, track, answer.lyric, true, answer.postTitle};
    return resolution;
}

QCoro::Task<TrackResolution> resolveRemote(QueueEntry entry, OfflineLookup lookup, std::shared_ptr<PlayerRepository> repository,
                                           std::shared_ptr<const QualitySettings> quality,
                                           TrackResolver::StillWanted stillWanted)
{
    std::optional<OfflineTrack> download = co_await lookup(entry.postId, entry.trackIndex);
    if (!stillWanted())
        co_return abandoned();
    // A download whose file has gone is no copy.
    if (download && !QFileInfo::exists(download->filePath))
        download.reset();

    std::optional<PlayableTrack> answer;
    std::optional<QString> serviceFailure;
    try {
        // The service is asked even when a copy exists, since its answer brings the lyric, the
        // suggestions and the post's title.
        answer = co_await repository->track(entry.postId, entry.trackIndex);
    } catch (const ApiException& failure) {
        serviceFailure = failure.message();
    }
    // Stands after the try block so that a failed request is also dropped when nobody wants it any
    // more.
    if (!stillWanted())
        co_return abandoned();

    if (answer) {
        try {
            // The settings are read through the shared pointer only now, so a quality changed
            // during the request counts.
            co_return fromAnswer(*answer, download, *quality);
        } catch (const std::exception& failure) {
            debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kPrepareFailed) + QString::fromUtf8(failure.what()));
            // An error while preparing the answer ends in an empty resolution, not in an exception
            // for the caller.
            co_return TrackResolution{};
        }
    }
    TrackResolution resolution;
    if (!download) {
        resolution.failure = serviceFailure;
        co_return resolution;
    }
    // The service cannot be reached: the downloaded copy plays, as the entry or the download
    // describes it.
    if (entry.title.isEmpty()) {
        // Only an entry without a title takes the download's description; one that has a title
        // keeps its own texts.
        entry = QueueEntry{entry.postId, entry.trackIndex, download->title, download->singer, download->cover,
                           std::nullopt, std::nullopt};
        resolution.rewritten = entry;
    }
    resolution.quality = qualityFromKey(download->quality);
    // Not reportable, and without lyric or album, because the service gave no answer to take them
    // from.
    resolution.resolved = ResolvedSource{entry, AudioSource::file(download->filePath), entry.minimalTrack(), {}, false, {}};
    co_return resolution;
}

} // namespace

// The settings are kept by reference, so they must live as long as resolve may be called.
TrackResolver::TrackResolver(OfflineLookup offlineLookup, std::shared_ptr<PlayerRepository> repository,
                             const AudioHandlerSettings& settings)
    : m_offlineLookup(std::move(offlineLookup)), m_repository(std::move(repository)), m_settings(settings)
{
}

QCoro::Task<TrackResolution> TrackResolver::resolve(QueueEntry entry, StillWanted stillWanted) const
{
    // This function is no coroutine: it hands copies and shared pointers to one, so nothing reads
    // the resolver's members after a wait.
    if (entry.isLocal())
        return resolveFile(std::move(entry), m_settings.coverLookup, std::move(stillWanted));
    return resolveRemote(std::move(entry), m_offlineLookup, m_repository, m_quality, std::move(stillWanted));
}

SourceChoice TrackResolver::chooseStream(const Track& track) const
{
    return chooseLogged(track, *m_quality);
}

} // namespace lirafon
