#include "web_picture.h"

#include "core/storage/remote_file_cache.h"
#include "core/utils/uncaught_errors.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QGuiApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lirafon {

namespace {

// Runs on a worker thread: covers can be large, and a grid decodes many at once.
QImage decode(const QByteArray& bytes, QSize target, WebPicture::FillMode mode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && !target.isEmpty()) {
        const QSize scaled =
            full.scaled(target, mode == WebPicture::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        if (scaled.width() < full.width())
            reader.setScaledSize(scaled);
    }
    return reader.read();
}

QPainterPath roundedShape(const QRectF& box, qreal radius, WebPicture::Corners corners)
{
    const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
    const auto cornerRadius = [&](WebPicture::Corner corner) { return corners.testFlag(corner) ? r : 0.0; };
    const qreal topLeft = cornerRadius(WebPicture::TopLeft);
    const qreal topRight = cornerRadius(WebPicture::TopRight);
    const qreal bottomRight = cornerRadius(WebPicture::BottomRight);
    const qreal bottomLeft = cornerRadius(WebPicture::BottomLeft);
    QPainterPath shape;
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

// The part of the picture shown at `target` pixels with its corners cut to `radius` pixels:
// transparent outside the rounded rectangle, with soft edges.
QImage withCutCorners(const QImage& picture, QSize target, WebPicture::FillMode mode, qreal radius,
                      WebPicture::Corners corners)
{
    if (picture.isNull() || target.isEmpty())
        return {};
    QSize size = target;
    QRectF part(QPointF(0, 0), picture.size());
    if (mode == WebPicture::Cover) {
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
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QRectF(QPointF(0, 0), size), picture, part);
    return cut;
}

struct Decoded {
    QImage picture;
    QImage drawn;
};

Decoded decodeAndCut(const QByteArray& bytes, QSize target, WebPicture::FillMode mode, qreal radius,
                     WebPicture::Corners corners)
{
    Decoded decoded;
    decoded.picture = decode(bytes, target, mode);
    decoded.drawn = radius > 0 ? withCutCorners(decoded.picture, target, mode, radius, corners) : decoded.picture;
    return decoded;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isReadable(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || address.isLocalFile());
}

} // namespace

WebPicture::WebPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void WebPicture::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

void WebPicture::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    emit paintedSizeChanged();
    update();
}

void WebPicture::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    recutCorners();
}

void WebPicture::setRoundedCorners(Corners corners)
{
    if (m_corners == corners)
        return;
    m_corners = corners;
    emit radiusChanged();
    recutCorners();
}

void WebPicture::componentComplete()
{
    QQuickItem::componentComplete();
    load();
}

void WebPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        emit paintedSizeChanged();
        recutCorners();
        update();
    }
}

void WebPicture::load()
{
    show(QImage(), QImage());
    if (!isReadable(m_source)) {
        setStatus(Null);
        return;
    }
    setStatus(Loading);
    detach(fetch(m_source));
}

QCoro::Task<> WebPicture::fetch(QUrl address)
{
    const QPointer<WebPicture> self(this);
    // Each co_await stands in a statement of its own: GCC 12 mistreats co_await inside the
    // conditional operator.
    QByteArray bytes;
    if (address.isLocalFile())
        bytes = co_await QtConcurrent::run(readFile, address.toLocalFile());
    else
        bytes = co_await RemoteFileCache::instance().bytes(address);
    // A newer source replaced this one meanwhile, or the item is gone.
    if (!self || m_source != address)
        co_return;
    Decoded decoded;
    if (!bytes.isEmpty()) {
        decoded = co_await QtConcurrent::run(decodeAndCut, bytes, decodeTarget(), m_fillMode, radiusInPixels(), m_corners);
        if (!self || m_source != address)
            co_return;
    }
    show(decoded.picture, decoded.drawn);
    setStatus(decoded.picture.isNull() ? Error : Ready);
}

void WebPicture::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void WebPicture::show(const QImage& picture, const QImage& drawn)
{
    if (m_picture.isNull() && picture.isNull())
        return;
    m_picture = picture;
    m_drawn = drawn;
    // The item may have changed its size while the picture was decoded.
    if (m_radius > 0 && !m_picture.isNull() && m_drawn.size() != cutSize())
        m_drawn = withCutCorners(m_picture, decodeTarget(), m_fillMode, radiusInPixels(), m_corners);
    m_textureStale = true;
    emit paintedSizeChanged();
    update();
}

void WebPicture::recutCorners()
{
    if (m_picture.isNull())
        return;
    m_drawn = m_radius > 0 ? withCutCorners(m_picture, decodeTarget(), m_fillMode, radiusInPixels(), m_corners) : m_picture;
    m_textureStale = true;
    update();
}

qreal WebPicture::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
}

qreal WebPicture::radiusInPixels() const
{
    return m_radius * pixelRatio();
}

QSize WebPicture::cutSize() const
{
    const QSize target = decodeTarget();
    return m_fillMode == Cover ? target : m_picture.size().scaled(target, Qt::KeepAspectRatio);
}

QSize WebPicture::decodeTarget() const
{
    return (size() * pixelRatio()).toSize();
}

QRectF WebPicture::paintedRect() const
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return {};
    if (m_fillMode == Cover)
        return boundingRect();
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRectF WebPicture::shownPart() const
{
    // A picture with cut corners is the shown part already.
    if (m_radius > 0)
        return QRectF(QPointF(0, 0), m_drawn.size());
    const QSizeF full = m_picture.size();
    if (m_fillMode == Fit)
        return QRectF(QPointF(0, 0), full);
    const QSizeF part = size().scaled(full, Qt::KeepAspectRatio);
    return QRectF(QPointF((full.width() - part.width()) / 2, (full.height() - part.height()) / 2), part);
}

QSGNode* WebPicture::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* picture = static_cast<QSGImageNode*>(node);
    const QRectF painted = paintedRect();
    if (painted.isEmpty() || m_drawn.isNull()) {
        delete picture;
        return nullptr;
    }
    if (!picture) {
        picture = window()->createImageNode();
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        m_textureStale = true;
    }
    if (m_textureStale) {
        picture->setTexture(window()->createTextureFromImage(m_drawn));
        m_textureStale = false;
    }
    picture->setRect(painted);
    picture->setSourceRect(shownPart());
    return picture;
}

} // namespace lirafon
