#include "picture_item.h"

#include "core/utils/uncaught_errors.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QVariantAnimation>

#include <algorithm>

namespace lirafon {

namespace {

bool isReadable(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || address.isLocalFile());
}

} // namespace

PictureItem::PictureItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PictureItem::setAddress(const QUrl& address)
{
    m_address = address;
    if (isComponentComplete())
        load();
}

void PictureItem::setKeepsLastPicture(bool keeps)
{
    if (m_keepsLastPicture == keeps)
        return;
    m_keepsLastPicture = keeps;
    emit keepsLastPictureChanged();
}

void PictureItem::setFillMode(FillMode mode)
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

void PictureItem::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    if (isComponentComplete())
        load();
}

void PictureItem::setRoundedCorners(Corners corners)
{
    if (m_corners == corners)
        return;
    m_corners = corners;
    emit radiusChanged();
    if (isComponentComplete())
        load();
}

void PictureItem::componentComplete()
{
    QQuickItem::componentComplete();
    // An item not sized yet is sized by its layout before the next frame: asked for then, it is
    // decoded once, at the size it is shown. Its status waits as well, since a picture decoded
    // already is then Ready at once, without a shimmer made and thrown away before any frame.
    if (size().isEmpty() && isReadable(m_address)) {
        polish();
        return;
    }
    load();
}

void PictureItem::updatePolish()
{
    QQuickItem::updatePolish();
    load();
}

void PictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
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
    if (cutRadius() > 0 || asked.isEmpty() || target.width() > asked.width() || target.height() > asked.height())
        load();
}

DecodedPictures::Key PictureItem::wanted() const
{
    const qreal ratio = pixelRatio();
    return {m_address, (size() * ratio).toSize(), m_fillMode == Cover ? DecodedPictures::Fill::Cover : DecodedPictures::Fill::Fit,
            cutRadius() * ratio, int(m_corners)};
}

void PictureItem::load()
{
    if (!isReadable(m_address)) {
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

QCoro::Task<> PictureItem::fetch(DecodedPictures::Key key)
{
    const QPointer<PictureItem> self(this);
    const QImage drawn = co_await DecodedPictures::picture(key);
    // A newer source or size replaced this one meanwhile, or the item is gone.
    if (!self || m_requested != key)
        co_return;
    show(drawn);
    setStatus(drawn.isNull() ? Error : Ready);
}

void PictureItem::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void PictureItem::show(const QImage& drawn)
{
    if (m_drawn.isNull() && drawn.isNull())
        return;
    m_drawn = drawn;
    m_textureStale = true;
    emit paintedSizeChanged();
    update();
}

qreal PictureItem::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
}

QRectF PictureItem::paintedRect() const
{
    if (m_drawn.isNull() || width() <= 0 || height() <= 0)
        return {};
    if (m_fillMode == Cover)
        return boundingRect();
    const QSizeF fitted = QSizeF(m_drawn.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRectF PictureItem::shownPart() const
{
    const QSizeF full = m_drawn.size();
    // A picture with cut corners is the shown part already; a fitted one is shown whole.
    if (cutRadius() > 0 || m_fillMode == Fit)
        return QRectF(QPointF(0, 0), full);
    const QSizeF part = size().scaled(full, Qt::KeepAspectRatio);
    return QRectF(QPointF((full.width() - part.width()) / 2, (full.height() - part.height()) / 2), part);
}

qreal PictureItem::cutRadius() const
{
    return std::min({m_radius, width() / 2, height() / 2});
}

void PictureItem::recut()
{
    if (isComponentComplete())
        load();
}

void PictureItem::fadeIn()
{
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->setDuration(180);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_opacity = value.toReal();
            update();
        });
    }
    m_fade->stop();
    m_opacity = 0;
    m_fade->start();
    update();
}

// The picture under an opacity node of its own, so that its fade leaves the item's children
// (a placeholder, what the caller lays over it) as they are.
QSGNode* PictureItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* root = static_cast<QSGOpacityNode*>(node);
    const QRectF painted = paintedRect();
    if (painted.isEmpty() || m_drawn.isNull()) {
        delete root;
        return nullptr;
    }
    if (!root) {
        root = new QSGOpacityNode;
        auto* picture = window()->createImageNode();
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        picture->setFlag(QSGNode::OwnedByParent);
        root->appendChildNode(picture);
        m_textureStale = true;
    }
    auto* picture = static_cast<QSGImageNode*>(root->firstChild());
    if (m_textureStale) {
        picture->setTexture(window()->createTextureFromImage(m_drawn));
        m_textureStale = false;
    }
    picture->setRect(painted);
    picture->setSourceRect(shownPart());
    root->setOpacity(m_opacity);
    return root;
}

} // namespace lirafon
