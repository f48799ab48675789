// What playback needs of a finished download to play it without the network.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace lirafon {

struct OfflineTrack {
    QString filePath; // the downloaded file
    QString title;
    QString singer;
    QString cover;
    QString quality;  // the key of the downloaded quality ("low", "high", …)

    friend bool operator==(const OfflineTrack&, const OfflineTrack&) = default;
};

// Answers a post id and a track index with the finished download of that track, if any.
using OfflineLookup = std::function<QCoro::Task<std::optional<OfflineTrack>>(qint64 postId, qint64 trackIndex)>;

} // namespace lirafon
