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

// How many pixels of light shapes on a black ground are neither ground nor fully covered: the
// soft edges that anti-aliasing draws. A pixel counts when its brightest channel lies well between
// black and the brightest pixel around it, so a gradient across the shapes does not count.
inline int softEdgePixels(const QImage& image)
{
    const auto brightness = [&image](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
    };
    int soft = 0;
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < image.width(); ++x) {
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    around = qMax(around, brightness(x + dx, y + dy));
            }
            const int own = brightness(x, y);
            if (around > 60 && own > around * 0.15 && own < around * 0.85)
                ++soft;
        }
    }
    return soft;
}

} // namespace lirafon::test
