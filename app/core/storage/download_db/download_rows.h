// The rows of the download database, one record per table, each field in column order under its
// column's name. Rows compare and hash by value over every field (a picture by its bytes).
#pragma once

#include "download_status.h"

#include "core/utils/record_fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace lirafon {

// One track of the service that the user downloaded or is downloading.
struct DownloadRow {
    Q_GADGET
    QML_VALUE_TYPE(downloadRow)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(qint64 trackIndex MEMBER trackIndex)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString singer MEMBER singer)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(QString quality MEMBER quality)
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(qint64 sizeBytes MEMBER sizeBytes)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(lirafon::download_status::DownloadStatus status MEMBER status)
    Q_PROPERTY(QString error MEMBER error)

public:
    qint64 postId = 0;
    qint64 trackIndex = 0;
    QString title;
    QString singer;
    QString cover;                      // the cover image's address
    QString quality = QStringLiteral("low");
    QString remoteUrl;                  // the authorised download address
    QString filePath;                   // the finished file; "" until then
    QString taskId;                     // the background task
    qint64 sizeBytes = 0;               // expected while downloading, the file's length once finished
    double progress = 0;
    DownloadStatus status = DownloadStatus::queued;
    QString error;                      // the failure shown to the user
    QDateTime addedAt;
    std::optional<QDateTime> completedAt;
    std::optional<qint64> folderId;     // the download folder, none for no folder

    LIRAFON_VALUE_RECORD(DownloadRow)
    static void fields(auto& field)
    {
        field("post_id", &DownloadRow::postId);
        field("track_index", &DownloadRow::trackIndex);
        field("title", &DownloadRow::title);
        field("singer", &DownloadRow::singer);
        field("cover", &DownloadRow::cover);
        field("quality", &DownloadRow::quality);
        field("remote_url", &DownloadRow::remoteUrl);
        field("file_path", &DownloadRow::filePath);
        field("task_id", &DownloadRow::taskId);
        field("size_bytes", &DownloadRow::sizeBytes);
        field("progress", &DownloadRow::progress);
        field("status", &DownloadRow::status);
        field("error", &DownloadRow::error);
        field("added_at", &DownloadRow::addedAt);
        field("completed_at", &DownloadRow::completedAt);
        field("folder_id", &DownloadRow::folderId);
    }
};

// One music or video file found in the folders the user lets the program scan.
struct DeviceTrackRow {
    Q_GADGET
    QML_VALUE_TYPE(deviceTrackRow)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString artist MEMBER artist)
    Q_PROPERTY(QString album MEMBER album)
    Q_PROPERTY(QString folder MEMBER folder)
    Q_PROPERTY(qint64 durationMs MEMBER durationMs)
    Q_PROPERTY(qint64 sizeBytes MEMBER sizeBytes)
    Q_PROPERTY(bool isVideo MEMBER isVideo)

public:
    QString path;
    QString title;
    QString artist;
    QString album;
    QString folder;                     // the parent folder of the file
    qint64 durationMs = 0;
    qint64 sizeBytes = 0;
    std::optional<QByteArray> artwork;  // the first embedded picture
    bool isVideo = false;
    std::optional<QDateTime> modifiedAt;
    QDateTime indexedAt;

    LIRAFON_VALUE_RECORD(DeviceTrackRow)
    static void fields(auto& field)
    {
        field("path", &DeviceTrackRow::path);
        field("title", &DeviceTrackRow::title);
        field("artist", &DeviceTrackRow::artist);
        field("album", &DeviceTrackRow::album);
        field("folder", &DeviceTrackRow::folder);
        field("duration_ms", &DeviceTrackRow::durationMs);
        field("size_bytes", &DeviceTrackRow::sizeBytes);
        field("artwork", &DeviceTrackRow::artwork);
        field("is_video", &DeviceTrackRow::isVideo);
        field("modified_at", &DeviceTrackRow::modifiedAt);
        field("indexed_at", &DeviceTrackRow::indexedAt);
    }
};

// A folder the user made to group downloads; names need not be unique.
struct DownloadFolderRow {
    Q_GADGET
    QML_VALUE_TYPE(downloadFolderRow)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)

public:
    qint64 id = 0;
    QString name;
    QDateTime createdAt;

    LIRAFON_VALUE_RECORD(DownloadFolderRow)
    static void fields(auto& field)
    {
        field("id", &DownloadFolderRow::id);
        field("name", &DownloadFolderRow::name);
        field("created_at", &DownloadFolderRow::createdAt);
    }
};

// A download of a whole post's archive: the table is kept in the schema, and nothing reads or
// writes it yet.
struct BundleDownloadRow {
    qint64 postId = 0;
    qint64 bundleIndex = 0;
    QString title;
    QString postTitle;
    QString cover;
    QString remoteUrl;
    QString filePath;
    QString taskId;
    qint64 sizeBytes = 0;
    double progress = 0;
    DownloadStatus status = DownloadStatus::queued;
    QString error;
    QDateTime addedAt;
    std::optional<QDateTime> completedAt;

    LIRAFON_VALUE_RECORD(BundleDownloadRow)
    static void fields(auto& field)
    {
        field("post_id", &BundleDownloadRow::postId);
        field("bundle_index", &BundleDownloadRow::bundleIndex);
        field("title", &BundleDownloadRow::title);
        field("post_title", &BundleDownloadRow::postTitle);
        field("cover", &BundleDownloadRow::cover);
        field("remote_url", &BundleDownloadRow::remoteUrl);
        field("file_path", &BundleDownloadRow::filePath);
        field("task_id", &BundleDownloadRow::taskId);
        field("size_bytes", &BundleDownloadRow::sizeBytes);
        field("progress", &BundleDownloadRow::progress);
        field("status", &BundleDownloadRow::status);
        field("error", &BundleDownloadRow::error);
        field("added_at", &BundleDownloadRow::addedAt);
        field("completed_at", &BundleDownloadRow::completedAt);
    }
};

} // namespace lirafon
