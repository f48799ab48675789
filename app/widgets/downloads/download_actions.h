// How the views start downloads: one track (track rows, the track menu, the player) or a list
// (a playlist's "دانلود همه", an album into a folder of its title). Both settle the quality
// first, from the quality sheet or the saved download quality, then ask the download service and
// say the outcome in the toast; while the downloads' file cannot be read, they say so instead. Nothing that needs the view runs once the view is no longer
// shown after a wait.
//   DownloadActions.downloadTrack(view, track)
//   DownloadActions.downloadAll(view, tracksModel, albumName)
#pragma once

#include "data/models/track.h"
#include "data/models/track_light.h"
#include "services/download/download_request_result.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>

namespace lirafon {

class DownloadDb;
class ProviderContainer;

// The answer to the quality question: whether to go on, and the quality (none: the service's).
struct QualityAnswer {
    bool go = false;
    std::optional<QString> quality;
};

class DownloadActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QCoro::Task<> downloadTrack(QPointer<QQuickItem> view, TrackLight track);
    // The tracks with a source, with one quality for all, into the folder `albumName` when it is
    // not blank; says how many were queued, or why none was.
    static QCoro::Task<> downloadAll(QPointer<QQuickItem> view, QList<TrackLight> tracks, QString albumName = {});
    // The sheet while the listener wants to be asked, else the saved quality.
    static QCoro::Task<QualityAnswer> askQuality(QPointer<QQuickItem> view, qint64 postId, int trackIndex,
                                                 QString subtitle = {});
    // Says in the toast that no download starts while the downloads' file cannot be read; true then.
    static QCoro::Task<bool> refusedWhileUnreadable(std::shared_ptr<DownloadDb> db);
    // The key of the saved download quality; none when unset.
    static std::optional<QString> quality(ProviderContainer& container);
    // Says the outcome of a request in the toast.
    static void handle(DownloadRequestResult result, bool single);
    static QString messageFor(DownloadRequestResult result, bool single);

    Q_INVOKABLE void downloadTrack(QQuickItem* view, const lirafon::TrackLight& track);
    // The player's track, as a track with a source and without artists or links.
    Q_INVOKABLE void downloadPlaying(QQuickItem* view, const lirafon::Track& track);
    // `tracks`: a list model of TrackLight records, as pages hold them.
    Q_INVOKABLE void downloadAll(QQuickItem* view, QAbstractItemModel* tracks, const QString& albumName = {});
};

} // namespace lirafon
