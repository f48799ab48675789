#include "web_picture.h"

#include "core/utils/uncaught_errors.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>

namespace lirafon {

namespace {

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

void WebPicture::setKeepsLastPicture(bool keeps)
{
    if (m_keepsLastPicture == keeps)
        return;
    m_keepsLastPicture = keeps;
    emit keepsLastPictureChanged();
}

void WebPicture::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    emit paintedSizeChanged();
    if (isComponentComplete())
        load();
    update();
}

void WebPicture::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    if (isComponentComplete())
        load();
}

void WebPicture::setRoundedCorners(Corners corners)
{
    if (m_corners == corners)
        return;
    m_corners = corners;
    emit radiusChanged();
    if (isComponentComplete())
        load();
}

void WebPicture::componentComplete()
{
    QQuickItem::componentComplete();
    // An item not sized yet is sized by its layout before the next frame: asked for then, it is
    // decoded once, at the size it is shown. Its status waits as well, since a picture decoded
    // already is then Ready at once, without a shimmer made and thrown away before any frame.
    if (size().isEmpty() && isReadable(m_source)) {
        polish();
        return;
    }
    load();
}

void WebPicture::updatePolish()
{
    QQuickItem::updatePolish();
    load();
}

void WebPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    emit paintedSizeChanged();
    update();
    if (!isComponentComplete() || newGeometry.isEmpty())
        return;
    // Cut corners must fit the new size; a plain picture is asked for again only to be sharper.
    const QSize target = wanted().size;
    const QSize asked = m_requested.size;
    if (m_radius > 0 || asked.isEmpty() || target.width() > asked.width() || target.height() > asked.height())
        load();
}

DecodedPictures::Key WebPicture::wanted() const
{
    const qreal ratio = pixelRatio();
    return {m_source, (size() * ratio).toSize(), m_fillMode == Cover ? DecodedPictures::Fill::Cover : DecodedPictures::Fill::Fit,
            m_radius * ratio, int(m_corners)};
}

void WebPicture::load()
{
    if (!isReadable(m_source)) {
        m_requested = {};
        show(QImage());
        setStatus(Null);
        return;
    }
    const DecodedPictures::Key key = wanted();
    if (key == m_requested)
        return;
    const bool sameAddress = m_requested.address == key.address;
    m_requested = key;
    if (const std::optional<QImage> known = DecodedPictures::ready(key)) {
        show(*known);
        setStatus(known->isNull() ? Error : Ready);
        return;
    }
    // At a new size the picture shown so far stays, scaled, until the new one is ready; at a new
    // address only when asked to.
    if (!sameAddress) {
        if (!m_keepsLastPicture)
            show(QImage());
        setStatus(Loading);
    }
    detach(fetch(key));
}

QCoro::Task<> WebPicture::fetch(DecodedPictures::Key key)
{
    const QPointer<WebPicture> self(this);
    const QImage drawn = co_await DecodedPictures::picture(key);
    // A newer source or size replaced this one meanwhile, or the item is gone.
    if (!self || m_requested != key)
        co_return;
    show(drawn);
    setStatus(drawn.isNull() ? Error : Ready);
}

void WebPicture::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void WebPicture::show(const QImage& drawn)
{
    if (m_drawn.isNull() && drawn.isNull())
        return;
    m_drawn = drawn;
    m_textureStale = true;
    emit paintedSizeChanged();
    update();
}

qreal WebPicture::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
}

QRectF WebPicture::paintedRect() const
{
    if (m_drawn.isNull() || width() <= 0 || height() <= 0)
        return {};
    if (m_fillMode == Cover)
        return boundingRect();
    const QSizeF fitted = QSizeF(m_drawn.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRectF WebPicture::shownPart() const
{
    const QSizeF full = m_drawn.size();
    // A picture with cut corners is the shown part already; a fitted one is shown whole.
    if (m_radius > 0 || m_fillMode == Fit)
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
