// A picture of a web address or of a local file (a file: URL), as PictureItem draws it.
#pragma once

#include "picture_item.h"

namespace lirafon {

class WebPicture : public lirafon::PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit WebPicture(QQuickItem* parent = nullptr);

    QUrl source() const { return address(); }
    void setSource(const QUrl& source);

signals:
    void sourceChanged();
};

} // namespace lirafon
