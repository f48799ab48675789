/*
 * Builds queue entries from the service's tracks, a file's details or bare ids, and turns an entry
 * back into a track or a media item. Equality and hashing compare only the id made here, so
 * entries that differ in title but share an id count as one.
 */
#include "queue_entry.h"

#include "data/models/track.h"
#include "data/models/track_light.h"

namespace lirafon {

QueueEntry QueueEntry::fromLight(const TrackLight& track)
{
    return {track.postId, track.trackIndex, track.title, track.singer, track.cover, std::nullopt, std::nullopt};
}

QueueEntry QueueEntry::fromTrack(const Track& track)
{
    QueueEntry entry{track.postId, track.trackIndex, track.title, track.singer, track.cover, std::nullopt, std::nullopt};
    // A shorter length leaves the duration unset, and toMediaItem then sets none instead of
    // publishing zero.
    if (track.duration >= 1)
        entry.duration = std::chrono::seconds(track.duration);
    return entry;
}

QueueEntry QueueEntry::fromDevice(QString title, QString singer, QString cover, QString localPath)
{
    return {0, 0, std::move(title), std::move(singer), std::move(cover), std::move(localPath), std::nullopt};
}

QueueEntry QueueEntry::bare(qint64 postId, qint64 trackIndex)
{
    return {postId, trackIndex, {}, {}, {}, std::nullopt, std::nullopt};
}

QString QueueEntry::id() const
{
    // An empty path is not local, so it falls through to the numeric form: post 12, track 3 gives
    // "12:3".
    if (isLocal())
        return QStringLiteral("file:") + *localPath;
    return QString::number(postId) + u':' + QString::number(trackIndex);
}

Track QueueEntry::minimalTrack() const
{
    Track track;
    track.postId = postId;
    track.trackIndex = trackIndex;
    track.title = title;
    track.singer = singer;
    track.cover = cover;
    // Set here because an entry carries no such flag; the resolver uses this track for files and
    // downloaded copies.
    track.playable = true;
    return track;
}

MediaItem QueueEntry::toMediaItem() const
{
    MediaItem item;
    item.id = id();
    item.title = title;
    if (!singer.isEmpty())
        item.artist = singer;
    if (duration)
        item.duration = *duration;
    if (!cover.isEmpty()) {
        const QUrl art(cover);
        if (art.isValid())
            item.artUri = art;
    }
    item.extras = {{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}};
    return item;
}

} // namespace lirafon
