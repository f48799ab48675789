/*
 * Decodes pictures to the size they are shown at, cuts their corners if asked, and keeps the
 * results in a cache measured in KiB. picture() joins a known future or registers a pending one
 * and starts makeInto(), which reads a local file or the remote cache, runs make() on a worker
 * thread and finishes the promise. ready() answers from the same cache without waiting. Entries go
 * in at a token cost and are inserted again at their real cost once the pixels exist.
 */
#include "decoded_pictures.h"

#include "core/storage/remote_file_cache.h"
#include "core/utils/picture_decoding.h"
#include "core/utils/uncaught_errors.h"

#include <QCache>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace lirafon {

namespace {

// About 40 MiB of decoded pixels: the covers of several screens.
constexpr qsizetype kKeptKiB = 40 * 1024;

QCache<DecodedPictures::Key, QFuture<QImage>>& kept()
{
    static QCache<DecodedPictures::Key, QFuture<QImage>> pictures(kKeptKiB);
    return pictures;
}

// The cost of a picture being made: counted at its final size once made.
constexpr qsizetype kPendingCostKiB = 1;

qsizetype costKiB(const QImage& picture)
{
    // At least 1, so that tiny pictures still count: 15x15 at 4 bytes a pixel is 900 bytes, which
    // divides to 0. A 256x256 one costs 256, and 160 of those fill the cache.
    return std::max<qsizetype>(1, picture.sizeInBytes() / 1024);
}

QImage decode(const QByteArray& bytes, QSize target, DecodedPictures::Fill fill)
{
    return decodePicture(bytes, [&](QSize full) {
        if (!full.isValid() || target.isEmpty())
            return full;
        // For a 1000x500 picture and a 200x200 target, Cover gives 400x200 and the other fill
        // 200x100. A picture that would have to grow keeps its own size.
        const QSize scaled =
            full.scaled(target, fill == DecodedPictures::Fill::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        return scaled.width() < full.width() ? scaled : full;
    });
}

QPainterPath roundedShape(const QRectF& box, qreal radius, int corners)
{
    // Half of each side is the limit, so that neighbouring arcs cannot overlap: a radius of 30 in
    // a 100x40 box becomes 20.
    const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
    // The corners' bits: top left 1, top right 2, bottom right 4, bottom left 8.
    const auto cornerRadius = [&](int corner) { return (corners & corner) ? r : 0.0; };
    const qreal topLeft = cornerRadius(1);
    const qreal topRight = cornerRadius(2);
    const qreal bottomRight = cornerRadius(4);
    const qreal bottomLeft = cornerRadius(8);
    QPainterPath shape;
    // The outline runs clockwise from the top edge, hence the sweeps of -90. A corner whose bit is
    // unset has radius 0, and its two lines meet at a right angle.
    shape.moveTo(box.left() + topLeft, box.top());
    shape.lineTo(box.right() - topRight, box.top());
    shape.arcTo(QRectF(box.right() - 2 * topRight, box.top(), 2 * topRight, 2 * topRight), 90, -90);
    shape.lineTo(box.right(), box.bottom() - bottomRight);
    shape.arcTo(QRectF(box.right() - 2 * bottomRight, box.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    shape.lineTo(box.left() + bottomLeft, box.bottom());
    shape.arcTo(QRectF(box.left(), box.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    shape.lineTo(box.left(), box.top() + topLeft);
    shape.arcTo(QRectF(box.left(), box.top(), 2 * topLeft, 2 * topLeft), 180, -90);
    shape.closeSubpath();
    return shape;
}

// The part of the picture shown at `target` pixels with its corners cut: transparent outside the
// rounded rectangle, with soft edges.
QImage withCutCorners(const QImage& picture, QSize target, DecodedPictures::Fill fill, qreal radius, int corners)
{
    if (picture.isNull() || target.isEmpty())
        return picture;
    QSize size = target;
    QRectF part(QPointF(0, 0), picture.size());
    if (fill == DecodedPictures::Fill::Cover) {
        // The largest centred part with the target's proportions: for a 400x200 picture and a
        // 200x200 target it is 200x200, starting at x = 100.
        const QSizeF shown = QSizeF(target).scaled(picture.size(), Qt::KeepAspectRatio);
        part = QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown);
    } else {
        size = picture.size().scaled(target, Qt::KeepAspectRatio);
    }
    QImage cut(size, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillPath(roundedShape(QRectF(QPointF(0, 0), size), radius, corners), Qt::black);
    // SourceIn keeps the picture only as far as the shape below is opaque, so the shape has to be
    // painted first; its antialiased rim gives the soft edges.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QRectF(QPointF(0, 0), size), picture, part);
    return cut;
}

QByteArray readFile(const QString& path)
{
    // An unreadable file gives no bytes, which makeInto() treats like a failed fetch.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QCoro::Task<> makeInto(DecodedPictures::Key key, std::shared_ptr<QPromise<QImage>> promise)
{
    // Each co_await stands in a statement of its own: GCC 12 mistreats co_await inside the
    // conditional operator.
    QByteArray bytes;
    if (key.address.isLocalFile()) {
        const QFuture<QByteArray> reading = QtConcurrent::run(readFile, key.address.toLocalFile());
        bytes = co_await reading;
    } else {
        bytes = co_await RemoteFileCache::instance().bytes(key.address);
    }
    QImage picture;
    if (!bytes.isEmpty()) {
        const QFuture<QImage> making = QtConcurrent::run(&DecodedPictures::make, bytes, key);
        picture = co_await making;
    }
    // A failed picture is dropped so that a later call tries again. A finished one is priced only
    // if its key is still there: an entry cleared or evicted meanwhile is not brought back. Both
    // happen before the promise finishes and the waiters go on.
    if (picture.isNull())
        kept().remove(key);
    else if (kept().contains(key))
        kept().insert(key, new QFuture<QImage>(promise->future()), costKiB(picture));
    promise->addResult(picture);
    promise->finish();
}

} // namespace

QImage DecodedPictures::make(const QByteArray& bytes, const Key& key)
{
    const QImage picture = decode(bytes, key.size, key.fill);
    // Without a radius, a Cover picture keeps the part that overflows the target; only the corner
    // cutting crops it.
    return key.radius > 0 ? withCutCorners(picture, key.size, key.fill, key.radius, key.corners) : picture;
}

void DecodedPictures::clear()
{
    // Callers already waiting hold their own copies of the future and still get their pictures.
    kept().clear();
}

std::optional<QImage> DecodedPictures::ready(const Key& key)
{
    const QFuture<QImage>* known = kept().object(key);
    // result() would block on an unfinished future, so a picture still being made counts as not
    // ready.
    if (!known || !known->isFinished())
        return std::nullopt;
    return known->result();
}

QCoro::Task<QImage> DecodedPictures::picture(Key key)
{
    if (const QFuture<QImage>* known = kept().object(key)) {
        const QFuture<QImage> waiting = *known;
        co_return co_await waiting;
    }
    auto promise = std::make_shared<QPromise<QImage>>();
    const QFuture<QImage> waiting = promise->future();
    promise->start();
    // Registered before makeInto() starts, as that only prices an entry it finds. `waiting` stays
    // valid even if the cache evicts this one.
    kept().insert(key, new QFuture<QImage>(waiting), kPendingCostKiB);
    detach(makeInto(key, promise));
    co_return co_await waiting;
}

} // namespace lirafon
