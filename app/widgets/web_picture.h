// A picture of a web address, fetched through the disk cache of remote files and drawn scaled to
// the item: cropped to cover it, or fitted inside it. A picture that cannot be fetched (offline,
// or gone from the server) or read ends in the Error status, for the view to show its placeholder
// instead; unlike Qt's Image, it is not reported as a warning of the QML document, which the error
// reports would take for a fault of the program.
#pragma once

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
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedSizeChanged)

public:
    // The values of Image.Status.
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)
    enum FillMode { Cover, Fit };
    Q_ENUM(FillMode)

    explicit WebPicture(QQuickItem* parent = nullptr);

    QUrl source() const { return m_source; }
    // Only http and https addresses are fetched; any other source leaves the item empty.
    void setSource(const QUrl& source);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    Status status() const { return m_status; }
    // The size the picture is drawn at inside the item (the item's size when it covers it).
    qreal paintedWidth() const { return paintedRect().width(); }
    qreal paintedHeight() const { return paintedRect().height(); }

signals:
    void sourceChanged();
    void fillModeChanged();
    void statusChanged();
    void paintedSizeChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void load();
    QCoro::Task<> fetch(QUrl address);
    void setStatus(Status status);
    void show(const QImage& picture);
    QRectF paintedRect() const;
    // The part of the picture that is drawn.
    QRectF shownPart() const;
    // The size to decode a picture at: what the item shows on this screen, never larger than the
    // picture itself.
    QSize decodeTarget() const;

    QUrl m_source;
    FillMode m_fillMode = Cover;
    Status m_status = Null;
    QImage m_picture;
    bool m_textureStale = false;
};

} // namespace lirafon
