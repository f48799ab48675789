// What the program writes into a table: one slot per column, in column order, each absent or
// present with a value; a present slot of a nullable column may hold NULL (an empty optional). On
// insert absent columns take their defaults; on update, and on an insert that meets an existing key
// and turns into an update, only the present columns are written.
#pragma once

#include "download_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace lirafon {

// The outer optional decides whether the column is written at all, the inner one of a nullable
// column whether it gets NULL. Assigning std::nullopt to a nullable slot makes it absent, so
// writing NULL takes an explicit empty inner optional, such as std::optional<qint64>() for
// folderId.
template<class T>
using ColumnSlot = std::optional<T>;

// One download, identified by post_id and track_index together: several rows may share a post_id
// as long as their track_index differs.
struct DownloadsCompanion {
    static constexpr char table[] = "downloads";
    static constexpr const char* keys[] = {"post_id", "track_index"};
    // DownloadDb::upsert dereferences both slots right after checking this list, so neither name
    // can be dropped from it without changing that method.
    static constexpr const char* required[] = {"post_id", "track_index"};

    ColumnSlot<qint64> postId;
    ColumnSlot<qint64> trackIndex;
    ColumnSlot<QString> title;
    ColumnSlot<QString> singer;
    ColumnSlot<QString> cover;
    ColumnSlot<QString> quality;
    ColumnSlot<QString> remoteUrl;
    ColumnSlot<QString> filePath;
    ColumnSlot<QString> taskId;
    ColumnSlot<qint64> sizeBytes;
    ColumnSlot<double> progress;
    ColumnSlot<DownloadStatus> status;
    ColumnSlot<QString> error;
    ColumnSlot<QDateTime> addedAt;
    ColumnSlot<std::optional<QDateTime>> completedAt;
    // Present and empty takes the download out of its folder; deleteFolder writes the same NULL
    // for the rows of a folder it removes.
    ColumnSlot<std::optional<qint64>> folderId;

    // Hands the visitor each column name with the pointer to its member, so generic code can reach
    // the slots without knowing the struct. A new field needs its line here too. Two swapped
    // pointers of the same type would still compile and put values in the wrong columns.
    static void columns(auto& column)
    {
        column("post_id", &DownloadsCompanion::postId);
        column("track_index", &DownloadsCompanion::trackIndex);
        column("title", &DownloadsCompanion::title);
        column("singer", &DownloadsCompanion::singer);
        column("cover", &DownloadsCompanion::cover);
        column("quality", &DownloadsCompanion::quality);
        column("remote_url", &DownloadsCompanion::remoteUrl);
        column("file_path", &DownloadsCompanion::filePath);
        column("task_id", &DownloadsCompanion::taskId);
        column("size_bytes", &DownloadsCompanion::sizeBytes);
        column("progress", &DownloadsCompanion::progress);
        column("status", &DownloadsCompanion::status);
        column("error", &DownloadsCompanion::error);
        column("added_at", &DownloadsCompanion::addedAt);
        column("completed_at", &DownloadsCompanion::completedAt);
        column("folder_id", &DownloadsCompanion::folderId);
    }
};

// One music file, identified by its path alone: writing the same path again updates the row
// instead of adding a second.
struct DeviceTracksCompanion {
    static constexpr char table[] = "device_tracks";
    static constexpr const char* keys[] = {"path"};
    static constexpr const char* required[] = {"path"};

    ColumnSlot<QString> path;
    ColumnSlot<QString> title;
    ColumnSlot<QString> artist;
    ColumnSlot<QString> album;
    ColumnSlot<QString> folder;
    ColumnSlot<qint64> durationMs;
    ColumnSlot<qint64> sizeBytes;
    // Picture bytes can be large, so the watched list leaves this column out and deviceArtwork
    // reads it for one path.
    ColumnSlot<std::optional<QByteArray>> artwork;
    ColumnSlot<bool> isVideo;
    ColumnSlot<std::optional<QDateTime>> modifiedAt;
    ColumnSlot<QDateTime> indexedAt;

    static void columns(auto& column)
    {
        column("path", &DeviceTracksCompanion::path);
        column("title", &DeviceTracksCompanion::title);
        column("artist", &DeviceTracksCompanion::artist);
        column("album", &DeviceTracksCompanion::album);
        column("folder", &DeviceTracksCompanion::folder);
        column("duration_ms", &DeviceTracksCompanion::durationMs);
        column("size_bytes", &DeviceTracksCompanion::sizeBytes);
        column("artwork", &DeviceTracksCompanion::artwork);
        column("is_video", &DeviceTracksCompanion::isVideo);
        column("modified_at", &DeviceTracksCompanion::modifiedAt);
        column("indexed_at", &DeviceTracksCompanion::indexedAt);
    }
};

// The key is not among the required columns: createFolder fills in only the name and learns the id
// from the insert.
struct DownloadFoldersCompanion {
    static constexpr char table[] = "download_folders";
    static constexpr const char* keys[] = {"id"};
    static constexpr const char* required[] = {"name"};

    ColumnSlot<qint64> id;
    ColumnSlot<QString> name;
    ColumnSlot<QDateTime> createdAt;

    static void columns(auto& column)
    {
        column("id", &DownloadFoldersCompanion::id);
        column("name", &DownloadFoldersCompanion::name);
        column("created_at", &DownloadFoldersCompanion::createdAt);
    }
};

} // namespace lirafon
