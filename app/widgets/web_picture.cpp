/*
 * The address is kept by PictureItem, and setting an equal one emits nothing.
 */
#include "web_picture.h"

namespace lirafon {

WebPicture::WebPicture(QQuickItem* parent)
    : PictureItem(parent)
{
}

void WebPicture::setSource(const QUrl& source)
{
    if (address() == source)
        return;
    setAddress(source);
    emit sourceChanged();
}

} // namespace lirafon
