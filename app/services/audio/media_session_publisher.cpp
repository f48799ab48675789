/*
 * Turns what the handler reports about playback into the records held by the session's three
 * latest-value streams. A change is published by adding a whole new value to its stream, so a
 * listener does not meet a half-written record. Two methods write the playback state, one for the
 * player's side and one for the modes; both start from the last published value and replace only
 * their own fields. The item is built from a queue entry, and its length can be filled in later,
 * when the player reports it.
 */
#include "media_session_publisher.h"

#include "audio_texts.h"

namespace lirafon {

namespace {

ProcessingState processingOf(AudioPlayer::Processing processing)
{
    switch (processing) {
    case AudioPlayer::Processing::idle: return ProcessingState::idle;
    case AudioPlayer::Processing::loading: return ProcessingState::loading;
    case AudioPlayer::Processing::buffering: return ProcessingState::buffering;
    case AudioPlayer::Processing::ready: return ProcessingState::ready;
    case AudioPlayer::Processing::completed: return ProcessingState::completed;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new state is left out.
    return ProcessingState::idle;
}

} // namespace

void MediaSessionPublisher::publishState(const PlayerReading& player, double speed, bool favourite, int queueIndex)
{
    PlaybackState state = m_session.playbackState().value();
    // The second button offers the opposite of the present state: pause while playing, play
    // otherwise.
    state.controls = {
        {QStringLiteral("drawable/audio_service_skip_previous"), QStringLiteral("Previous"), QStringLiteral("skipToPrevious")},
        player.playing ? MediaControl{QStringLiteral("drawable/audio_service_pause"), QStringLiteral("Pause"), QStringLiteral("pause")}
                       : MediaControl{QStringLiteral("drawable/audio_service_play_arrow"), QStringLiteral("Play"), QStringLiteral("play")},
        {QStringLiteral("drawable/audio_service_skip_next"), QStringLiteral("Next"), QStringLiteral("skipToNext")},
        {favourite ? QStringLiteral("drawable/cv_favorite_on") : QStringLiteral("drawable/cv_favorite"),
         QString::fromUtf8(audio_texts::kFavoriteLabel), QStringLiteral("cv_toggle_favorite")},
        {QStringLiteral("drawable/cv_close"), QString::fromUtf8(audio_texts::kCloseLabel), QStringLiteral("cv_stop_close")},
    };
    state.systemActions = {MediaAction::seek, MediaAction::seekForward, MediaAction::seekBackward};
    // Positions in the controls list above: previous, play or pause, next. They must follow if the
    // buttons are reordered.
    state.compactActionIndices = {0, 1, 2};
    state.processingState = processingOf(player.processing);
    state.playing = player.playing;
    state.position = player.position;
    state.bufferedPosition = player.bufferedPosition;
    state.speed = speed;
    // A negative index becomes no index at all, while 0 stays, being the first entry.
    state.queueIndex = queueIndex >= 0 ? std::optional(queueIndex) : std::nullopt;
    m_session.playbackState().add(std::move(state));
}

void MediaSessionPublisher::publishModes(RepeatMode repeat, ShuffleMode shuffle)
{
    PlaybackState state = m_session.playbackState().value();
    state.repeatMode = repeat;
    state.shuffleMode = shuffle;
    m_session.playbackState().add(std::move(state));
}

void MediaSessionPublisher::publishQueue(const QList<QueueEntry>& entries)
{
    QList<MediaItem> items;
    for (const QueueEntry& entry : entries)
        items.append(entry.toMediaItem());
    m_session.queue().add(std::move(items));
}

void MediaSessionPublisher::publishItem(const QueueEntry& entry, const QString& album,
                                        std::optional<std::chrono::milliseconds> length)
{
    MediaItem item = entry.toMediaItem();
    if (!album.isEmpty())
        item.album = album;
    // A length of zero counts as unknown and leaves the entry's own duration in place.
    if (length && length->count() > 0)
        item.duration = length;
    m_session.mediaItem().add(std::move(item));
}

void MediaSessionPublisher::clearItem()
{
    m_session.mediaItem().add(std::nullopt);
}

void MediaSessionPublisher::updateLength(std::optional<std::chrono::milliseconds> length, const QString& playing)
{
    // The equality test keeps repeated reports quiet: once the item holds 180000 ms, another
    // 180000 ms adds nothing to the stream.
    const std::optional<MediaItem>& item = m_session.mediaItem().value();
    // While another source loads, the player's length is that one's, and the item still the one
    // before.
    if (!length || !item || item->duration == length || item->id != playing)
        return;
    MediaItem longer = *item;
    longer.duration = length;
    m_session.mediaItem().add(std::move(longer));
}

} // namespace lirafon
