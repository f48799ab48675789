// The catalog's pictures, drawn rather than stored: every address below /media/art/ that ends in
// ".jpg" (a JPEG, as a real service serves covers, a few dozen kilobytes) or ".png" is a picture of
// its own, its colours taken from a hash of its path, the same bytes on every run. "-wide" pictures
// are banners and backgrounds, "-tall" ones reel posters.
#pragma once

#include <QByteArray>
#include <QString>

namespace fake {

bool isDrawnPicture(const QString& mediaPath);
// The picture of a path below /media/ ("art/artist-101.jpg"), in the format its name gives.
QByteArray drawPicture(const QString& mediaPath);
// Its content type.
QByteArray pictureType(const QString& mediaPath);

} // namespace fake
