/*
 * Finds the colours of a cover by its source string, or works them out. of() searches the list,
 * has read() fetch the bytes, runs coverColorsOf on a pool thread and lets store() keep the
 * result. The list has no lock, so calls belong on one thread.
 */
#include "cover_palette.h"

#include "core/platform/client_files.h"
#include "core/platform/web_links.h"
#include "core/storage/remote_file_cache.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace lirafon {

namespace {

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

CoverPalette& CoverPalette::instance()
{
    static CoverPalette palette;
    return palette;
}

CoverPalette::CoverPalette() = default;

QStringList CoverPalette::cachedCovers() const
{
    QStringList covers;
    for (const auto& entry : m_cache)
        covers.append(entry.first);
    return covers;
}

// Empty bytes are how a refused address or an unreadable file reaches of(), which answers them
// with no colours.
QCoro::Task<QByteArray> CoverPalette::read(const QString& cover) const
{
    if (cover.startsWith(QLatin1String("http"))) {
        if (!isMediaAddress(cover))
            co_return QByteArray();
        co_return co_await RemoteFileCache::instance().bytes(QUrl(cover, QUrl::StrictMode));
    }
    const QUrl file = ClientFiles::instance().fileUrl(cover);
    if (file.isEmpty())
        co_return QByteArray();
    co_return co_await QtConcurrent::run(readWholeFile, file.toLocalFile());
}

void CoverPalette::store(const QString& cover, const CvCoverColors& colours)
{
    if (m_cache.size() >= kCapacity)
        m_cache.removeFirst();
    // Two overlapping calls for one cover both store; the later value takes the earlier one's place.
    for (auto& entry : m_cache) {
        if (entry.first == cover) {
            entry.second = colours;
            return;
        }
    }
    m_cache.append({cover, colours});
}

// Takes the string by value: the coroutine needs its own copy across the suspensions, and read()
// only refers to it.
QCoro::Task<std::optional<CvCoverColors>> CoverPalette::of(QString cover)
{
    if (cover.isEmpty())
        co_return std::nullopt;
    // A hit does not move the entry, so store() drops by age of insertion, not by last use.
    for (const auto& entry : m_cache) {
        if (entry.first == cover)
            co_return entry.second;
    }
    try {
        const QByteArray bytes = co_await read(cover);
        if (bytes.isEmpty())
            co_return std::nullopt;
        const auto colours = co_await QtConcurrent::run(coverColorsOf, bytes);
        if (!colours)
            co_return std::nullopt;
        store(cover, *colours);
        co_return colours;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace lirafon
