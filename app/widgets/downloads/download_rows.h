// What a download's row shows and does, for every list of downloads: its title and status line,
// playing the finished downloads of its list, the service's pause, resume, retry, cancel and
// remove, revealing its file, and its options sheet. QML reaches them through the DownloadRows
// singleton:
//   DownloadRows.subtitle(row), DownloadRows.formatBytes(bytes)
//   DownloadRows.play(listModel, row)    // the finished rows of the list, from this one
//   DownloadRows.showMenu(tile, row)
#pragma once

#include "core/storage/download_db/download_rows.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

class DownloadService;
class ProviderContainer;

// A byte count as the download screens write it: "0 MB" below one byte, else B, KB, MB or GB
// (GB at most) with one decimal below 10 of a unit larger than bytes.
QString formatBytes(qint64 bytes);
// The track a finished download plays as: a track with a source, without artists or links.
TrackLight toTrack(const DownloadRow& row);
// Opens the folder that holds the file in the system's file browser, when that folder exists.
QCoro::Task<> revealFile(QString path);

// The row's title: its title, or "ترک " and the post id.
QString downloadTitle(const DownloadRow& row);
// The progress of a running download as a whole percentage, halves away from zero: "46٪".
QString progressPercent(double progress);
// The status line under the title; a running download's is its percentage (shown under its bar).
QString downloadSubtitle(const DownloadRow& row);
// The finished rows of a list, as tracks, and where `row` is among them (0 when it is not).
struct FinishedTracks {
    QList<TrackLight> tracks;
    int start = 0;
};
FinishedTracks finishedTracksFrom(const QList<DownloadRow>& list, const DownloadRow& row);

class DownloadRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString pauseLabel READ pauseLabel CONSTANT)
    Q_PROPERTY(QString resumeLabel READ resumeLabel CONSTANT)
    Q_PROPERTY(QString retryLabel READ retryLabel CONSTANT)
    Q_PROPERTY(QString deleteLabel READ deleteLabel CONSTANT)
    Q_PROPERTY(QString moreLabel READ moreLabel CONSTANT)
    Q_PROPERTY(QString moveToFolderLabel READ moveToFolderLabel CONSTANT)
    Q_PROPERTY(QString revealFileLabel READ revealFileLabel CONSTANT)
    Q_PROPERTY(QString removeDownloadLabel READ removeDownloadLabel CONSTANT)

public:
    using QObject::QObject;

    // Byte counts reach QML as numbers.
    Q_INVOKABLE static QString formatBytes(double bytes) { return lirafon::formatBytes(qint64(bytes)); }
    Q_INVOKABLE static QString title(const lirafon::DownloadRow& row) { return downloadTitle(row); }
    Q_INVOKABLE static QString subtitle(const lirafon::DownloadRow& row) { return downloadSubtitle(row); }
    Q_INVOKABLE static bool isFinished(const lirafon::DownloadRow& row) { return row.status == DownloadStatus::completed; }
    Q_INVOKABLE static bool isRunning(const lirafon::DownloadRow& row) { return row.status == DownloadStatus::running; }
    Q_INVOKABLE static bool isFailed(const lirafon::DownloadRow& row) { return row.status == DownloadStatus::failed; }
    // The status button of a download not finished: its icon ("" for none: a queued download has
    // only delete) and tooltip, and what it does.
    Q_INVOKABLE static QString statusIcon(const lirafon::DownloadRow& row);
    Q_INVOKABLE static QString statusLabel(const lirafon::DownloadRow& row);
    Q_INVOKABLE void statusAction(const lirafon::DownloadRow& row);

    // Plays the finished rows of the list (a list model of DownloadRow records) from `row`.
    Q_INVOKABLE void play(QAbstractItemModel* list, const lirafon::DownloadRow& row);
    // The service's operations on one download; their failures go to the uncaught-error capture.
    Q_INVOKABLE void pause(const lirafon::DownloadRow& row);
    Q_INVOKABLE void resume(const lirafon::DownloadRow& row);
    // Every failed download is requested again, not only one.
    Q_INVOKABLE void retryFailed();
    // Cancels its task, then removes the download.
    Q_INVOKABLE void cancel(const lirafon::DownloadRow& row);
    Q_INVOKABLE void remove(const lirafon::DownloadRow& row);
    // Removes the download, then calls `done` (a function); a failed removal calls nothing.
    Q_INVOKABLE void removeThen(const lirafon::DownloadRow& row, const QJSValue& done);
    Q_INVOKABLE static void revealFile(const QString& path);
    // The row's options: move to a folder, reveal the file (when there is one), remove.
    Q_INVOKABLE static void showMenu(QQuickItem* opener, const lirafon::DownloadRow& row);

    // The rows of a list model of DownloadRow records; none, with a warning, for another model.
    static QList<DownloadRow> rowsOf(const QAbstractItemModel* list);

    static QString pauseLabel();
    static QString resumeLabel();
    static QString retryLabel();
    static QString deleteLabel();
    static QString moreLabel();
    static QString moveToFolderLabel();
    static QString revealFileLabel();
    static QString removeDownloadLabel();

private:
    static QCoro::Task<> removeAndCall(std::shared_ptr<DownloadService> downloads, DownloadRow row, QJSValue done);
    std::shared_ptr<DownloadService> service() const;
    ProviderContainer* container() const;
};

} // namespace lirafon
