/*
 * Keeps downloaded videos in one folder, which is itself the only record of what is cached.
 * Lookups and preloads both pass through ready(), so the folder exists and has been swept before
 * the first download of the run opens its file. A preload asks cachedPath(), streams the reply
 * into a save file, commits it only when whole, then evicts. A second preload of an address still
 * downloading returns at once instead of waiting.
 */
#include "reel_video_cache.h"

#include "core/network/bounded_reply.h"
#include "core/platform/web_links.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace lirafon {

namespace {

// However large the file, a download ends by then.
constexpr std::chrono::minutes kDeadline{10};

// Tells finished files from save files, whose temporary names add a suffix to the 40 digits.
bool isCacheName(const QString& name)
{
    static const QRegularExpression sha1Hex(QStringLiteral("^[0-9a-f]{40}$"));
    return sha1Hex.match(name).hasMatch();
}

} // namespace

ReelVideoCache& ReelVideoCache::instance()
{
    static ReelVideoCache cache;
    return cache;
}

QString ReelVideoCache::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/cv_reels_video");
}

QString ReelVideoCache::pathFor(const QString& url)
{
    // The whole address is hashed, so the same video under another query is a separate file.
    return folder() + u'/' + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

ReelVideoCache::ReelVideoCache() : m_network(new QNetworkAccessManager(QCoreApplication::instance())) {}

bool ReelVideoCache::ready()
{
    const QString path = folder();
    // The folder can vanish while the program runs, so it is looked for at each call; a failure is
    // tried again at the next.
    if (!m_swept || !QFileInfo(path).isDir()) {
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (!QDir().mkpath(path) || !QFile::setPermissions(path, ownerOnly))
            return false;
    }
    if (!m_swept) {
        m_swept = true;
        // Save files of a run that was killed mid-download; this run has started none yet.
        const QDir cache(path);
        for (const QFileInfo& entry : cache.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!isCacheName(entry.fileName()))
                QFile::remove(entry.filePath());
        }
    }
    return true;
}

QDateTime ReelVideoCache::staleBefore() const
{
    return QDateTime::currentDateTimeUtc().addSecs(-kStalePeriod.count());
}

QCoro::Task<std::optional<QString>> ReelVideoCache::cachedPath(QString url)
{
    if (!isMediaAddress(url) || !ready())
        co_return std::nullopt;
    const QFileInfo file(pathFor(url));
    // Reading does not renew the file's time: one written 15 days ago is a miss even if played
    // yesterday, and preload() then replaces it.
    if (!file.isFile() || file.lastModified().toUTC() < staleBefore())
        co_return std::nullopt;
    co_return file.absoluteFilePath();
}

QCoro::Task<> ReelVideoCache::preload(QString url)
{
    if (!isMediaAddress(url) || m_downloading.contains(url) || !ready())
        co_return;
    // Calls awaited as named tasks: GCC 12 destroys a by-value argument twice across the wait.
    QCoro::Task<std::optional<QString>> lookup = cachedPath(url);
    if (co_await std::move(lookup))
        co_return;
    // cachedPath() never waits, so no second preload of this address can slip in between the check
    // above and this insert.
    m_downloading.insert(url);
    QCoro::Task<> downloading = download(url);
    co_await std::move(downloading);
    // Reached after a failed download too, so a later preload can try the address again.
    m_downloading.remove(url);
    evict();
}

QCoro::Task<> ReelVideoCache::download(QString url)
{
    QSaveFile file(pathFor(url));
    if (!file.open(QIODevice::WriteOnly))
        co_return;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(std::chrono::milliseconds(kSilence).count()));
    const std::unique_ptr<QNetworkReply> reply{m_network->get(request)};
    // Written as it arrives, on this thread: pieces are small and land in the page cache.
    bool written = true;
    // Declared last, so it is destroyed before the reply it was given and the file its callback
    // writes to.
    const BoundedReply bounded(reply.get(), kSilence, kDeadline, kMostBytes, [&file, &written](const QByteArray& piece) {
        written = written && file.write(piece) == piece.size();
    });
    co_await reply.get();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP status the value is 0, which fails the range.
    const bool whole = written && !bounded.cutShort() && !bounded.tooLarge() && reply->error() == QNetworkReply::NoError && status >= 200
                    && status <= 299;
    if (whole)
        file.commit();
    else
        file.cancelWriting();
}

void ReelVideoCache::evict()
{
    QFileInfoList kept;
    const QDateTime stale = staleBefore();
    for (const QFileInfo& entry : QDir(folder()).entryInfoList(QDir::Files)) {
        if (!isCacheName(entry.fileName()))
            continue;
        if (entry.lastModified().toUTC() < stale)
            QFile::remove(entry.filePath());
        else
            kept.append(entry);
    }
    if (kept.size() <= kMostFiles)
        return;
    std::sort(kept.begin(), kept.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    // With 63 files left, i runs from 0 to 2 and the three oldest go.
    for (qsizetype i = 0; i < kept.size() - kMostFiles; ++i)
        QFile::remove(kept.at(i).filePath());
}

} // namespace lirafon
