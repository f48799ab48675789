// What WebPicture and CvImage's picture share: a picture of an address, fetched through the disk
// cache of remote files or read from a local file, decoded on a worker thread at the size it is
// shown (and shared with every item showing it at that size, see DecodedPictures) and drawn scaled
// to the item: cropped to cover it, or fitted inside it, with rounded corners when a radius is
// set. A picture that cannot be fetched (offline, or gone from the server) or read ends in the
// Error status, for the view to show its placeholder instead; unlike Qt's Image, it is not
// reported as a warning of the QML document, which the error reports would take for a fault of
// the program. The address is given by the subclass (WebPicture's `source`, SourcePicture's).
//
// The corners are cut into the decoded picture itself, so a rounded picture costs no layer and
// no mask: one texture, drawn alike by the OpenGL and the software renderer.
#pragma once

#include "decoded_pictures.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

class QVariantAnimation;

namespace lirafon {

class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Corners roundedCorners READ roundedCorners WRITE setRoundedCorners NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // Keeps showing the last picture while the one of a new address decodes (a local picture,
    // which arrives at once, rather than flashing empty).
    Q_PROPERTY(bool keepsLastPicture READ keepsLastPicture WRITE setKeepsLastPicture NOTIFY keepsLastPictureChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedSizeChanged)

public:
    // The values of Image.Status.
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)
    enum FillMode { Cover, Fit };
    Q_ENUM(FillMode)
    // Which corners the radius rounds: a picture of a mosaic rounds only the mosaic's own corners.
    enum Corner { TopLeft = 1, TopRight = 2, BottomRight = 4, BottomLeft = 8, AllCorners = 15 };
    Q_DECLARE_FLAGS(Corners, Corner)
    Q_FLAG(Corners)

    explicit PictureItem(QQuickItem* parent = nullptr);

    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    // The corner radius; the corners cut are held to half the shorter side.
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    Corners roundedCorners() const { return m_corners; }
    void setRoundedCorners(Corners corners);
    Status status() const { return m_status; }
    bool keepsLastPicture() const { return m_keepsLastPicture; }
    void setKeepsLastPicture(bool keeps);
    // The size the picture is drawn at inside the item (the item's size when it covers it).
    qreal paintedWidth() const { return paintedRect().width(); }
    qreal paintedHeight() const { return paintedRect().height(); }

signals:
    void fillModeChanged();
    void radiusChanged();
    void statusChanged();
    void keepsLastPictureChanged();
    void paintedSizeChanged();

protected:
    QUrl address() const { return m_address; }
    // Only http, https and file addresses are read; any other leaves the item empty.
    void setAddress(const QUrl& address);
    // The radius the corners are cut to in the item's units: the radius, held to half the
    // shorter side.
    virtual qreal cutRadius() const;
    // Asks again for the picture, whose corners the subclass now cuts otherwise.
    void recut();
    // Fades the picture in from transparent, as a picture arriving from the network does.
    void fadeIn();

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    // Asks for the picture the item should show now, unless it is the one asked for already.
    void load();
    QCoro::Task<> fetch(DecodedPictures::Key key);
    DecodedPictures::Key wanted() const;
    void setStatus(Status status);
    void show(const QImage& drawn);
    qreal pixelRatio() const;
    QRectF paintedRect() const;
    // The part of the picture that is drawn.
    QRectF shownPart() const;

    QUrl m_address;
    FillMode m_fillMode = Cover;
    Status m_status = Null;
    qreal m_radius = 0;
    Corners m_corners = AllCorners;
    bool m_keepsLastPicture = false;
    // What was asked for last; what arrives for an older request is dropped.
    DecodedPictures::Key m_requested;
    // What the texture holds: the picture at the size shown, with a radius its shown part with the
    // corners cut. Shared with the other items that show it at this size.
    QImage m_drawn;
    bool m_textureStale = false;
    // The picture's opacity while it fades in; the animation is made with the first fade.
    qreal m_opacity = 1;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace lirafon
