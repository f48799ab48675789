// The catalog's pictures, drawn rather than stored: every address below /media/art/ that ends in
// ".png" is a picture of its own, its colours taken from a hash of its path, the same bytes on
// every run. "-wide" pictures are banners and backgrounds, "-tall" ones reel posters.
#pragma once

#include <QByteArray>
#include <QString>

namespace fake {

bool isDrawnPicture(const QString& mediaPath);
// The PNG of a path below /media/ ("art/artist-101.png").
QByteArray drawPicture(const QString& mediaPath);

} // namespace fake
