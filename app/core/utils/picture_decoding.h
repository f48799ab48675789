// Pictures from the service decoded within bounds: one whose header declares more pixels than any
// cover has is refused before its decoding starts (a small file can declare a picture of
// gigabytes), and each is decoded at the size it is wanted at where its format allows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

namespace lirafon {

// About 6,300 x 6,300; a cover is a fraction of that.
inline constexpr qint64 kMaxPicturePixels = 40'000'000;

// The picture in `bytes`, decoded at the size `wanted` gives for its full size (the full size
// itself, or an invalid one when the header does not tell it, for no scaling); a null picture for
// bytes that are no picture or declare more than kMaxPicturePixels.
QImage decodePicture(const QByteArray& bytes, const std::function<QSize(QSize full)>& wanted);

} // namespace lirafon
