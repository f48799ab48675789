// Reel videos kept on disk, so that a reel seen before, or the one two pages ahead, plays from a
// file instead of the network. One folder below the cache location, readable by this user only;
// each file is named by the SHA-1 of its address, and its age is its file's time, so no index
// can disagree with the files. A download goes into a save file that appears under its name only
// once it is complete; where the file system cannot keep that file unnamed, what a killed download
// left is deleted at the first use of the next run.
// After each new file, files older than 14 days go, then the oldest beyond 60.
//
// Used on the UI thread only, while the application object exists.
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace lirafon {

class ReelVideoCache {
public:
    static constexpr int kMostFiles = 60;
    static constexpr std::chrono::seconds kStalePeriod{1'209'600}; // 14 days
    static constexpr qint64 kMostBytes = qint64(256) * 1024 * 1024;
    // A download that falls silent this long is given up.
    static constexpr std::chrono::seconds kSilence{30};

    static ReelVideoCache& instance();
    static QString folder();

    // Downloads the address's file into the cache unless it is there or on its way. Never fails;
    // only http(s) addresses with a host are fetched.
    QCoro::Task<> preload(QString url);
    // The cached file's local path, or none: not cached, stale, or not an address the cache takes.
    QCoro::Task<std::optional<QString>> cachedPath(QString url);

    // Where the file of an address is (or would be) kept.
    static QString pathFor(const QString& url);

private:
    ReelVideoCache();

    // Makes the folder when it is missing; clears a killed run's leftovers at the first call.
    bool ready();
    QCoro::Task<> download(QString url);
    void evict();
    QDateTime staleBefore() const;

    QNetworkAccessManager* m_network;
    bool m_swept = false;
    QSet<QString> m_downloading;
};

} // namespace lirafon
