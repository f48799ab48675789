// Checks on pictures of the client.
#pragma once

#include <QImage>
#include <QSet>

namespace lirafon::test {

// How many colours a sample of every third pixel holds: text and pictures drawn with
// anti-aliasing give many, a blank window one or two.
inline int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace lirafon::test
