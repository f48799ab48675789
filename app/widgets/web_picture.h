// A picture of a web address, fetched through the disk cache of remote files, or of a local file
// (a file: URL), decoded on a worker thread at the size it is shown (and shared with every item
// showing it at that size, see DecodedPictures) and drawn scaled to the item:
// cropped to cover it, or fitted inside it, with rounded corners when a radius is set. A picture
// that cannot be fetched (offline, or gone from the server) or read ends in the Error status, for
// the view to show its placeholder instead; unlike Qt's Image, it is not reported as a warning of
// the QML document, which the error reports would take for a fault of the program.
//
// The corners are cut into the decoded picture itself, so a rounded picture costs no layer and
// no mask: one texture, drawn alike by the OpenGL and the software renderer.
#pragma once

#include "decoded_pictures.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

namespace lirafon {

class WebPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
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

    explicit WebPicture(QQuickItem* parent = nullptr);

    QUrl source() const { return m_source; }
    // Only http, https and file addresses are read; any other source leaves the item empty.
    void setSource(const QUrl& source);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    // The corner radius, held to half the shorter side.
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
    void sourceChanged();
    void fillModeChanged();
    void radiusChanged();
    void statusChanged();
    void keepsLastPictureChanged();
    void paintedSizeChanged();

protected:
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

    QUrl m_source;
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
};

} // namespace lirafon
