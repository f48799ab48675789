#include "stored_cover.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace lirafon {

std::optional<QByteArray> storedCover(const QByteArray& picture)
{
    if (picture.isEmpty() || picture.size() > kMaxEmbeddedPictureBytes)
        return std::nullopt;
    QBuffer source;
    source.setData(picture);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    const bool small = size.width() <= kMaxCoverSide && size.height() <= kMaxCoverSide;
    if (small && picture.size() <= kMaxKeptPictureBytes)
        return picture;
    // JPEG readers scale while decoding; other formats are decoded whole first, within the
    // image reader's allocation limit.
    reader.setScaledSize(small ? size : size.scaled(kMaxCoverSide, kMaxCoverSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray stored;
    QBuffer target(&stored);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "jpeg");
    writer.setQuality(85);
    // A picture with transparency is laid on black by the JPEG writer; covers are opaque.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return stored;
}

} // namespace lirafon
