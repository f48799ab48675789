// CvImage: a picture of the source as a record gives it, shown only when it is a media address of
// the service (fetched through the disk cache and fading in) or a file the client wrote itself
// (keeping the last picture until the next has decoded); any other source is shown as nothing,
// with the placeholder in its place. Flat and without a layer, so that a grid of them stays cheap
// and draws under every renderer. What stands in for the picture (the placeholder, or a shimmer
// while a network picture loads) is told by `standIn` and made by the item itself only while
// needed, under its other children: most pictures show neither once loaded, and a page holds
// dozens of them.
#pragma once

#include "picture_item.h"

#include <QPointer>

namespace lirafon {

class SourcePicture : public lirafon::PictureItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CvImage)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // A circle: the corners cut to half the shorter side, whatever the radius.
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY shownRadiusChanged)
    // "placeholder", "network" or "local": how the source is shown.
    Q_PROPERTY(QString kind READ kindName NOTIFY sourceChanged)
    // The radius the picture's corners are cut to, for what stands in for it.
    Q_PROPERTY(qreal shownRadius READ shownRadius NOTIFY shownRadiusChanged)
    Q_PROPERTY(StandIn standIn READ standIn NOTIFY standInChanged)
    // The icon of the placeholder.
    Q_PROPERTY(QString placeholderIcon READ placeholderIcon WRITE setPlaceholderIcon NOTIFY placeholderIconChanged)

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
    QString placeholderIcon() const { return m_placeholderIcon; }
    void setPlaceholderIcon(const QString& icon);

signals:
    void sourceChanged();
    void shownRadiusChanged();
    void standInChanged();
    void placeholderIconChanged();

protected:
    qreal cutRadius() const override;
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void onStatusChanged();
    void updateStandIn();
    // Makes, replaces or drops the item standing in for the picture, as `standIn` says.
    void showStandIn();
    // Gives the stand-in the picture's size, corners and icon.
    void shapeStandIn();

    QString m_source;
    Kind m_kind = Kind::Placeholder;
    bool m_circle = false;
    StandIn m_standIn = Placeholder;
    QString m_placeholderIcon = QStringLiteral("music_note");
    QPointer<QQuickItem> m_standInItem;
    StandIn m_standInMade = NoStandIn;
};

} // namespace lirafon
