/*
 * Turns a cover address and sigma into a provider address and back, and makes the pictures through
 * one shared cache of futures. picture() joins the entry already in made() or adds one and starts
 * make(), which fetches the bytes, has a worker thread decode and blur them, and finishes the
 * promise behind that entry.
 */
#include "blurred_covers.h"

#include "gaussian_blur.h"
#include "image_sources.h"

#include "core/storage/remote_file_cache.h"
#include "core/utils/picture_decoding.h"
#include "core/utils/uncaught_errors.h"

#include <QCache>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace lirafon {

namespace {

// The blurred covers made or being made. Pictures of a quarter of the reference size are small
// (about 64 KiB each), so many are kept.
QCache<BlurredCovers::Key, QFuture<QImage>>& made()
{
    static QCache<BlurredCovers::Key, QFuture<QImage>> covers(400);
    return covers;
}

// Runs on a worker thread.
QImage decodeAndBlur(const QByteArray& bytes, int sigma)
{
    const QImage picture = decodePicture(bytes, [](QSize full) {
        if (!full.isValid() || std::min(full.width(), full.height()) <= BlurredCovers::kWorkingSide)
            return full;
        return full.scaled(BlurredCovers::kWorkingSide, BlurredCovers::kWorkingSide, Qt::KeepAspectRatioByExpanding);
    });
    if (picture.isNull())
        return {};
    // The blur shrinks with the copy: a 640x320 cover is asked for at 256x128, the scale is 128 /
    // 512 = 0.25, and a sigma of 38 becomes 9.5.
    const qreal scale = qreal(std::min(picture.width(), picture.height())) / BlurredCovers::kReferenceSide;
    return gaussianBlurred(picture, sigma * scale);
}

QCoro::Task<> make(BlurredCovers::Key key, std::shared_ptr<QPromise<QImage>> promise)
{
    const QByteArray bytes = co_await RemoteFileCache::instance().bytes(key.address);
    QImage blurred;
    if (!bytes.isEmpty())
        blurred = co_await QtConcurrent::run(decodeAndBlur, bytes, key.sigma);
    // A failure leaves the cache before the promise finishes, so a waiter that asks again starts a
    // new fetch.
    if (blurred.isNull())
        made().remove(key);
    promise->addResult(blurred);
    promise->finish();
}

} // namespace

void BlurredCovers::clear()
{
    made().clear();
}

QUrl BlurredCovers::source(const QString& address, int sigma)
{
    const QUrl picture = ImageSources::networkUrl(address);
    if (picture.isEmpty() || sigma < 1)
        return {};
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(QLatin1String(kProviderId))
                    .arg(sigma)
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(picture.toString(QUrl::FullyEncoded)))));
}

std::optional<BlurredCovers::Key> BlurredCovers::parseId(const QString& id)
{
    // Only the first slash separates; source() percent-encodes those inside the address.
    const qsizetype slash = id.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    bool isNumber = false;
    const int sigma = id.left(slash).toInt(&isNumber);
    const QUrl address = ImageSources::networkUrl(QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1()));
    if (!isNumber || sigma < 1 || address.isEmpty())
        return std::nullopt;
    return Key{address, sigma};
}

QCoro::Task<QImage> BlurredCovers::picture(Key key)
{
    if (const QFuture<QImage>* known = made().object(key)) {
        // A copy, since the cache owns its entry and may delete it during the wait.
        const QFuture<QImage> waiting = *known;
        co_return co_await waiting;
    }
    auto promise = std::make_shared<QPromise<QImage>>();
    const QFuture<QImage> waiting = promise->future();
    promise->start();
    // The entry must stand before make() starts: later callers join it, and a failure has to find
    // it to remove it.
    made().insert(key, new QFuture<QImage>(waiting));
    detach(make(key, promise));
    co_return co_await waiting;
}

} // namespace lirafon
