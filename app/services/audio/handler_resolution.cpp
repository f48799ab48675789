// What the track resolver found, applied to the queue and the published state; and the choice of
// quality, which reloads the current stream.
#include "orvel_audio_handler.h"

#include "audio_texts.h"

#include "core/utils/log.h"

#include <QPointer>
#include <QUrl>

#include <exception>

namespace lirafon {

QCoro::Task<OrvelAudioHandler::Resolution> OrvelAudioHandler::prepare(int index, bool isCurrent, StillWanted stillWanted)
{
    if (!m_queue.contains(index))
        co_return {};
    const QPointer<OrvelAudioHandler> self(this);
    const QueueEntry entry = m_queue.at(index);
    // Made apart from the wait, as GCC 12 wants of a by-value argument (bootstrap.cpp).
    QCoro::Task<TrackResolution> resolving = m_resolver.resolve(entry, [self, stillWanted] { return self && stillWanted(); });
    const TrackResolution resolution = co_await std::move(resolving);
    if (!self)
        co_return {};
    // Whatever the queue became while this waited: the entry is found again by its id.
    const int at = m_queue.locate(entry.id(), index);
    // A cover found for a file of this computer stays with its entry, wanted or not.
    if (at >= 0 && resolution.rewritten)
        m_queue.setAt(at, *resolution.rewritten);
    if (resolution.abandoned)
        co_return {};
    if (resolution.refusal) {
        if (isCurrent)
            m_gate.add(PlaybackGateException{*resolution.refusal});
        co_return {std::nullopt, true};
    }
    if (resolution.failure) {
        if (isCurrent)
            m_error.add(*resolution.failure);
        co_return {};
    }
    if (at < 0)
        co_return {};
    // A track started alone goes on with the service's suggestions.
    if (!resolution.suggestions.isEmpty() && m_queue.size() == 1) {
        for (const TrackLight& suggestion : resolution.suggestions)
            m_queue.append(QueueEntry::fromLight(suggestion));
        rebuildShuffleOrder();
    }
    if (resolution.quality)
        m_activeQuality.add(*resolution.quality);
    if (!resolution.resolved)
        co_return {};
    co_return {Prepared{*resolution.resolved, at}};
}

QString OrvelAudioHandler::pickSource(const Track& track)
{
    const SourceChoice choice = m_resolver.chooseStream(track);
    m_activeQuality.add(choice.quality);
    return choice.url;
}

QCoro::Task<> OrvelAudioHandler::setQuality(std::optional<PlaybackQuality> quality)
{
    m_resolver.quality().preferred = quality;
    co_await reloadCurrentSource();
}

QCoro::Task<> OrvelAudioHandler::setCellularQuality(std::optional<PlaybackQuality> quality)
{
    m_resolver.quality().cellular = quality;
    if (m_resolver.quality().onCellular)
        co_await reloadCurrentSource();
}

void OrvelAudioHandler::setNetwork(const QList<Connection>& connections)
{
    m_resolver.quality().onCellular = isMobileDataOnly(connections);
}

void OrvelAudioHandler::setNetworkDefaults(const QString& wifiKey, const QString& cellularKey)
{
    m_resolver.quality().wifiDefault = qualityFromKey(wifiKey);
    m_resolver.quality().cellularDefault = qualityFromKey(cellularKey);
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
        current = {{m_queue.current(), source, *m_currentTrack, m_currentLyric, true, {}}, m_queue.index()};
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
