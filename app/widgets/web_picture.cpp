#include "web_picture.h"

#include "core/storage/remote_file_cache.h"
#include "core/utils/uncaught_errors.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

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

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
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
        update();
    }
}

void WebPicture::load()
{
    show(QImage());
    if (!isWebAddress(m_source)) {
        setStatus(Null);
        return;
    }
    setStatus(Loading);
    detach(fetch(m_source));
}

QCoro::Task<> WebPicture::fetch(QUrl address)
{
    const QPointer<WebPicture> self(this);
    const QByteArray bytes = co_await RemoteFileCache::instance().bytes(address);
    // A newer source replaced this one meanwhile, or the item is gone.
    if (!self || m_source != address)
        co_return;
    QImage picture;
    if (!bytes.isEmpty()) {
        picture = co_await QtConcurrent::run(decode, bytes, decodeTarget(), m_fillMode);
        if (!self || m_source != address)
            co_return;
    }
    show(picture);
    setStatus(picture.isNull() ? Error : Ready);
}

void WebPicture::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void WebPicture::show(const QImage& picture)
{
    if (m_picture.isNull() && picture.isNull())
        return;
    m_picture = picture;
    m_textureStale = true;
    emit paintedSizeChanged();
    update();
}

QSize WebPicture::decodeTarget() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    return (size() * ratio).toSize();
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
    if (painted.isEmpty()) {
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
        picture->setTexture(window()->createTextureFromImage(m_picture));
        m_textureStale = false;
    }
    picture->setRect(painted);
    picture->setSourceRect(shownPart());
    return picture;
}

} // namespace lirafon
