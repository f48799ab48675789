/*
 * The header's size is read first, so the pixel limit and the scaled size are settled before any
 * pixel is decoded.
 */
#include "picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace lirafon {

QImage decodePicture(const QByteArray& bytes, const std::function<QSize(QSize full)>& wanted)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    // Multiplied in 64 bits, as 50,000 x 50,000 overflows an int.
    if (full.isValid() && qint64(full.width()) * full.height() > kMaxPicturePixels)
        return {};
    const QSize target = wanted(full);
    if (target.isValid() && !target.isEmpty() && target != full)
        reader.setScaledSize(target);
    return reader.read();
}

} // namespace lirafon
