#include "source_picture.h"

#include "core/platform/client_files.h"
#include "image_sources.h"

#include <algorithm>

namespace lirafon {

SourcePicture::SourcePicture(QQuickItem* parent)
    : PictureItem(parent)
{
    connect(this, &PictureItem::statusChanged, this, &SourcePicture::onStatusChanged);
    connect(this, &PictureItem::radiusChanged, this, &SourcePicture::shownRadiusChanged);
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
    setKeepsLastPicture(m_kind == Kind::Local);
    setAddress(address);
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
    return m_circle ? std::min(width(), height()) / 2 : PictureItem::cutRadius();
}

void SourcePicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    PictureItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size() && (m_circle || radius() > 0))
        emit shownRadiusChanged();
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
}

} // namespace lirafon
