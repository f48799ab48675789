#include "source_picture.h"

#include "core/platform/client_files.h"
#include "image_sources.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>

#include <algorithm>

namespace lirafon {

namespace {

// The component of a stand-in, made once for each engine and kept as its child.
QQmlComponent* standInComponent(QQmlEngine& engine, SourcePicture::StandIn standIn)
{
    const bool shimmer = standIn == SourcePicture::Shimmer;
    const QString name = shimmer ? QStringLiteral("cvImageShimmer") : QStringLiteral("cvImagePlaceholder");
    // The object name is the cache key: the component is a direct child of the engine, so a later
    // call finds it here, and it goes when the engine does.
    auto* component = engine.findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly);
    if (!component) {
        component = new QQmlComponent(&engine, &engine);
        component->setObjectName(name);
        component->setData(shimmer ? "import Lirafon.Widgets\nCvShimmerBox {}\n" : "import Lirafon.Widgets\nImagePlaceholder {}\n",
                           QUrl(QStringLiteral("qrc:/lirafon/") + name + QStringLiteral(".qml")));
    }
    return component;
}

} // namespace

SourcePicture::SourcePicture(QQuickItem* parent)
    : PictureItem(parent)
{
    setObjectName(QStringLiteral("cvImage"));
    connect(this, &PictureItem::statusChanged, this, &SourcePicture::onStatusChanged);
    connect(this, &PictureItem::radiusChanged, this, &SourcePicture::shownRadiusChanged);
    connect(this, &SourcePicture::shownRadiusChanged, this, &SourcePicture::shapeStandIn);
}

void SourcePicture::setSource(const QString& source)
{
    if (m_source == source)
        return;
    m_source = source;
    QUrl address;
    if (const QUrl network = ImageSources::networkUrl(source); !network.isEmpty()) {
        m_kind = Kind::Network;
        address = network;
    } else if (const QUrl file = ClientFiles::instance().fileUrl(source); !file.isEmpty()) {
        m_kind = Kind::Local;
        address = file;
    } else {
        m_kind = Kind::Placeholder;
    }
    // The kind and this flag are set before the address, because onStatusChanged() reads the kind
    // when the status moves.
    setKeepsLastPicture(m_kind == Kind::Local);
    setAddress(address);
    // Called even if the status did not move, since the choice depends on the kind too.
    updateStandIn();
    emit sourceChanged();
}

void SourcePicture::setCircle(bool circle)
{
    if (m_circle == circle)
        return;
    m_circle = circle;
    emit shownRadiusChanged();
    recut();
}

void SourcePicture::setPlaceholderIcon(const QString& icon)
{
    if (m_placeholderIcon == icon)
        return;
    m_placeholderIcon = icon;
    emit placeholderIconChanged();
    shapeStandIn();
}

QString SourcePicture::kindName() const
{
    switch (m_kind) {
    case Kind::Network:
        return QStringLiteral("network");
    case Kind::Local:
        return QStringLiteral("local");
    case Kind::Placeholder:
        break;
    }
    return QStringLiteral("placeholder");
}

qreal SourcePicture::cutRadius() const
{
    // A circle of 40 by 60 is cut to a radius of 20.
    return m_circle ? std::min(width(), height()) / 2 : PictureItem::cutRadius();
}

void SourcePicture::componentComplete()
{
    PictureItem::componentComplete();
    showStandIn();
}

void SourcePicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    PictureItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    if (m_circle || radius() > 0)
        emit shownRadiusChanged();
    else
        shapeStandIn();
}

void SourcePicture::onStatusChanged()
{
    if (status() == Ready && m_kind == Kind::Network)
        fadeIn();
    updateStandIn();
}

void SourcePicture::updateStandIn()
{
    StandIn standIn = NoStandIn;
    if (m_kind == Kind::Placeholder || status() == Error)
        standIn = Placeholder;
    else if (m_kind == Kind::Network && status() == Loading)
        standIn = Shimmer;
    if (m_standIn == standIn)
        return;
    m_standIn = standIn;
    emit standInChanged();
    showStandIn();
}

void SourcePicture::showStandIn()
{
    if (!isComponentComplete() || (m_standInItem && m_standInMade == m_standIn))
        return;
    if (m_standInItem) {
        // Out of the scene at once; deleted once the events that reach it now are handled.
        m_standInItem->setParentItem(nullptr);
        m_standInItem->deleteLater();
    }
    m_standInItem = nullptr;
    m_standInMade = m_standIn;
    QQmlEngine* engine = qmlEngine(this);
    if (m_standIn == NoStandIn || !engine)
        return;
    QQmlComponent* component = standInComponent(*engine, m_standIn);
    auto* item = qobject_cast<QQuickItem*>(component->create());
    if (!item) {
        qWarning().noquote() << component->errorString();
        return;
    }
    item->setParent(this);
    item->setParentItem(this);
    // Under what the picture's own declaration lays over it.
    if (const QList<QQuickItem*> children = childItems(); children.first() != item)
        item->stackBefore(children.first());
    // Set before shaping, since shapeStandIn() returns at once while this is null.
    m_standInItem = item;
    shapeStandIn();
}

void SourcePicture::shapeStandIn()
{
    if (!m_standInItem)
        return;
    m_standInItem->setSize(size());
    // A rectangle rounds all its corners or none.
    const bool rounded = m_standInMade == Shimmer || roundedCorners() == AllCorners;
    // Written as QML would, in place of the stand-in's own binding.
    QQmlProperty::write(m_standInItem, QStringLiteral("radius"), rounded ? shownRadius() : 0.0);
    if (m_standInMade == Placeholder)
        QQmlProperty::write(m_standInItem, QStringLiteral("icon"), m_placeholderIcon);
}

} // namespace lirafon
