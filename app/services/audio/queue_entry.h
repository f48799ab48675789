// One entry of the play queue: a track of the service, known by its post id and track index, or a
// music file of this computer, known by its path. Two entries are the same when their ids are.
#pragma once

#include "media_session.h"

#include <QString>

#include <chrono>
#include <optional>

namespace lirafon {

struct Track;
struct TrackLight;

struct QueueEntry {
    qint64 postId = 0;   // 0 for a file of this computer
    qint64 trackIndex = 0;
    QString title;       // "" for an entry known only by its ids
    QString singer;
    QString cover;       // an image address or a local picture's path
    std::optional<QString> localPath;
    std::optional<std::chrono::seconds> duration;

    static QueueEntry fromLight(const TrackLight& track);
    // With the track's duration when it is at least one second.
    static QueueEntry fromTrack(const Track& track);
    static QueueEntry fromDevice(QString title, QString singer, QString cover, QString localPath);
    // Only the ids, as a track is started that no list row describes.
    static QueueEntry bare(qint64 postId, qint64 trackIndex);

    // "file:" and the path for a file of this computer, else "<post id>:<track index>".
    QString id() const;
    bool isLocal() const { return localPath && !localPath->isEmpty(); }

    MediaItem toMediaItem() const;
    // A track made from what the entry knows, for sources the service did not describe.
    Track minimalTrack() const;

    friend bool operator==(const QueueEntry& a, const QueueEntry& b) { return a.id() == b.id(); }
    friend size_t qHash(const QueueEntry& entry, size_t seed = 0) { return qHash(entry.id(), seed); }
};

} // namespace lirafon
