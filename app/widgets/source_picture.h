// CvImage's picture: the source as a record gives it, shown only when it is a media address of
// the service (fetched through the disk cache and fading in) or a file the client wrote itself
// (keeping the last picture until the next has decoded); any other source is shown as nothing,
// for CvImage's placeholder. What stands in for the picture (the placeholder, or a shimmer while a
// network picture loads) is told by `standIn`, so that CvImage makes it only while needed.
#pragma once

#include "picture_item.h"

namespace lirafon {

class SourcePicture : public lirafon::PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // A circle: the corners cut to half the shorter side, whatever the radius.
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY shownRadiusChanged)
    // "placeholder", "network" or "local": how the source is shown.
    Q_PROPERTY(QString kind READ kindName NOTIFY sourceChanged)
    // The radius the picture's corners are cut to, for what stands in for it.
    Q_PROPERTY(qreal shownRadius READ shownRadius NOTIFY shownRadiusChanged)
    Q_PROPERTY(StandIn standIn READ standIn NOTIFY standInChanged)

public:
    enum class Kind { Placeholder, Network, Local };
    // What is drawn over the picture's place: nothing, the placeholder (nothing to show, or the
    // picture could not be read) or a shimmer (a network picture on its way).
    enum StandIn { NoStandIn, Placeholder, Shimmer };
    Q_ENUM(StandIn)

    explicit SourcePicture(QQuickItem* parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString& source);
    bool circle() const { return m_circle; }
    void setCircle(bool circle);
    Kind kind() const { return m_kind; }
    QString kindName() const;
    qreal shownRadius() const { return cutRadius(); }
    StandIn standIn() const { return m_standIn; }

signals:
    void sourceChanged();
    void shownRadiusChanged();
    void standInChanged();

protected:
    qreal cutRadius() const override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void onStatusChanged();
    void updateStandIn();

    QString m_source;
    Kind m_kind = Kind::Placeholder;
    bool m_circle = false;
    StandIn m_standIn = Placeholder;
};

} // namespace lirafon
