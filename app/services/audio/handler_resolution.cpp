// Turning a queue entry into a source: a file of this computer plays from its path; a track of the
// service is asked for just before it plays, and a downloaded copy goes before its stream. The
// stream's address is chosen by quality and network.
#include "orvel_audio_handler.h"

#include "audio_texts.h"

#include "core/network/api_exception.h"
#include "core/utils/log.h"
#include "data/repositories/player_repository.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace lirafon {

QCoro::Task<OrvelAudioHandler::Resolution> OrvelAudioHandler::prepare(int index, bool isCurrent, StillWanted stillWanted)
{
    if (!m_queue.contains(index))
        co_return {};
    const QPointer<OrvelAudioHandler> self(this);
    // Whatever the queue became while this waited: the entry is found again by its id.
    const auto resumed = [&self, &stillWanted] { return self && stillWanted(); };
    QueueEntry entry = m_queue.at(index);

    if (entry.isLocal()) {
        if (entry.cover.isEmpty()) {
            entry = co_await resolveLocalCover(index, entry);
            if (!resumed())
                co_return {};
        }
        const int at = m_queue.locate(entry.id(), index);
        if (at < 0)
            co_return {};
        co_return {Prepared{at, entry, AudioSource::file(*entry.localPath), entry.minimalTrack(), {}, false, {}}};
    }

    const OfflineLookup lookup = m_offlineLookup;
    const std::shared_ptr<PlayerRepository> repository = m_repository;
    std::optional<OfflineTrack> download = co_await lookup(entry.postId, entry.trackIndex);
    if (!resumed())
        co_return {};
    // A download whose file has gone is no copy.
    if (download && !QFileInfo::exists(download->filePath))
        download.reset();

    std::optional<PlayableTrack> answer;
    std::optional<QString> serviceFailure;
    try {
        answer = co_await repository->track(entry.postId, entry.trackIndex);
    } catch (const ApiException& failure) {
        serviceFailure = failure.message();
    }
    if (!resumed())
        co_return {};

    if (!answer) {
        if (!download) {
            if (isCurrent)
                m_error.add(*serviceFailure);
            co_return {};
        }
        // The service cannot be reached: the downloaded copy plays, as the entry or the download
        // describes it.
        const int at = m_queue.locate(entry.id(), index);
        if (at < 0)
            co_return {};
        if (entry.title.isEmpty()) {
            entry = QueueEntry{entry.postId, entry.trackIndex, download->title, download->singer, download->cover,
                               std::nullopt, std::nullopt};
            m_queue.setAt(at, entry);
        }
        co_return {Prepared{at, entry, AudioSource::file(download->filePath), entry.minimalTrack(), {}, false, {}}};
    }

    try {
        const Track& track = answer->track;
        if (!download && (!track.playable || track.playback.isEmpty())) {
            if (isCurrent)
                m_gate.add(PlaybackGateException{track.gate.value_or(Gate())});
            co_return {std::nullopt, true};
        }
        const int at = m_queue.locate(entry.id(), index);
        if (at < 0)
            co_return {};
        const QueueEntry resolved = QueueEntry::fromTrack(track);
        m_queue.setAt(at, resolved);
        // A track started alone goes on with the service's suggestions.
        if (!answer->queue.isEmpty() && m_queue.size() == 1) {
            for (const TrackLight& suggestion : std::as_const(answer->queue))
                m_queue.append(QueueEntry::fromLight(suggestion));
            rebuildShuffleOrder();
        }
        std::optional<AudioSource> source;
        if (download) {
            source = AudioSource::file(download->filePath);
            m_activeQuality.add(qualityFromKey(download->quality));
        } else if (const QString url = pickSource(track); !url.isEmpty()) {
            source = AudioSource::network(QUrl(url));
        }
        if (!source) {
            debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kNoSource));
            co_return {};
        }
        co_return {Prepared{at, resolved, *source, track, answer->lyric, true, answer->postTitle}};
    } catch (const std::exception& failure) {
        debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kPrepareFailed) + QString::fromUtf8(failure.what()));
        co_return {};
    }
}

QCoro::Task<QueueEntry> OrvelAudioHandler::resolveLocalCover(int index, QueueEntry entry)
{
    if (!coverLookup || !entry.isLocal())
        co_return entry;
    const QPointer<OrvelAudioHandler> self(this);
    const CoverLookup lookup = coverLookup;
    QString cover;
    try {
        cover = co_await lookup(*entry.localPath);
    } catch (const std::exception&) {
        co_return entry;
    }
    if (cover.isEmpty())
        co_return entry;
    QueueEntry covered = QueueEntry::fromDevice(entry.title, entry.singer, cover, *entry.localPath);
    if (self) {
        if (const int at = self->m_queue.locate(entry.id(), index); at >= 0)
            self->m_queue.setAt(at, covered);
    }
    co_return covered;
}

QString OrvelAudioHandler::pickSource(const Track& track)
{
    const SourceChoice choice = resolveSource(track.playback, m_quality);
    m_activeQuality.add(choice.quality);
    namespace text = audio_texts::debug;
    debugLog("[audio] ", QString::fromUtf8(text::kQualities) + QStringList(track.playback.keys()).join(QStringLiteral(", "))
                             + QString::fromUtf8(text::kPreferred)
                             + (m_quality.preferred ? qualityKey(*m_quality.preferred) : QString::fromUtf8(text::kAutomatic))
                             + QString::fromUtf8(text::kCellular)
                             + (m_quality.onCellular ? QStringLiteral("true") : QStringLiteral("false"))
                             + QString::fromUtf8(text::kChosen)
                             + (choice.url.isEmpty() ? QString::fromUtf8(text::kNone) : addressForLog(choice.url)));
    return choice.url;
}

QCoro::Task<> OrvelAudioHandler::setQuality(std::optional<PlaybackQuality> quality)
{
    m_quality.preferred = quality;
    co_await reloadCurrentSource();
}

QCoro::Task<> OrvelAudioHandler::setCellularQuality(std::optional<PlaybackQuality> quality)
{
    m_quality.cellular = quality;
    if (m_quality.onCellular)
        co_await reloadCurrentSource();
}

void OrvelAudioHandler::setNetwork(const QList<Connection>& connections)
{
    m_quality.onCellular = connections.contains(Connection::mobile) && !connections.contains(Connection::wifi)
                        && !connections.contains(Connection::ethernet);
}

void OrvelAudioHandler::setNetworkDefaults(const QString& wifiKey, const QString& cellularKey)
{
    m_quality.wifiDefault = qualityFromKey(wifiKey);
    m_quality.cellularDefault = qualityFromKey(cellularKey);
}

QCoro::Task<> OrvelAudioHandler::reloadCurrentSource()
{
    // Files of this computer, downloads played offline and a remembered track that has not been
    // loaded have no streams to choose from; neither has anything while a load runs.
    if (!m_currentTrack || m_currentTrack->playback.isEmpty() || !m_player || !m_queue.hasCurrent()
        || m_preparing.value())
        co_return;
    const std::chrono::milliseconds position = m_player->position();
    const bool wasPlaying = m_player->playing();
    const QString url = pickSource(*m_currentTrack);
    if (url.isEmpty())
        co_return;
    const AudioSource source = AudioSource::network(QUrl(url));
    Prepared current;
    if (!m_prepared.isEmpty()) {
        current = m_prepared.first();
        current.source = source;
    } else {
        current = {m_queue.index(), m_queue.current(), source, *m_currentTrack, m_currentLyric, true, {}};
    }
    m_prepared = {current};
    ++m_loadGeneration;
    const QPointer<OrvelAudioHandler> self(this);
    try {
        co_await m_player->setSource(source, position);
    } catch (const std::exception& failure) {
        if (self) {
            debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kLoadFailed) + QString::fromUtf8(failure.what()));
            m_error.add(QString::fromUtf8(audio_texts::kLoadFailed));
        }
        co_return;
    }
    if (!self)
        co_return;
    if (wasPlaying)
        safePlay();
    co_await prefetchNext();
}

} // namespace lirafon
