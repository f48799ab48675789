/*
 * Turns the encoded bytes of a picture into a pair of colours. coverColorsOf decodes the picture
 * to a small square, takes the mean of its opaque enough pixels and hands it to shapeCoverColors.
 * That step goes through HSL, so that saturation and lightness can be clamped while the hue stays
 * as it was. Nothing is kept between calls.
 */
#include "cover_colors.h"

#include "core/utils/picture_decoding.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace lirafon {

namespace {

constexpr int kSampleSide = 24;
constexpr int kOpaqueEnough = 128;

struct Hsl {
    double hue = 0;          // degrees; a grey has hue 0
    double saturation = 0;   // 0..1
    double lightness = 0;    // 0..1
};

Hsl toHsl(const QColor& colour)
{
    const double red = colour.red() / 255.0;
    const double green = colour.green() / 255.0;
    const double blue = colour.blue() / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    if (delta == 0)
        return hsl;
    // When red leads and blue exceeds green the quotient is negative; adding 6 before the modulo
    // wraps it round. For (255, 0, 128) that is -0.502 + 6 = 5.498, a hue of about 330.
    if (max == red)
        hsl.hue = 60 * std::fmod((green - blue) / delta + 6, 6);
    else if (max == green)
        hsl.hue = 60 * ((blue - red) / delta + 2);
    else
        hsl.hue = 60 * ((red - green) / delta + 4);
    // The divisor is 0 only for black and white, which have no delta and returned above.
    hsl.saturation = std::clamp(delta / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    return hsl;
}

QColor toColour(const Hsl& hsl)
{
    // Hue 0, saturation 0.75 and lightness 0.38 give chroma 0.57 and match 0.095, hence (170, 24,
    // 24).
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double second = chroma * (1 - std::abs(std::fmod(hsl.hue / 60, 2) - 1));
    const double match = hsl.lightness - chroma / 2;
    double red = 0, green = 0, blue = 0;
    if (hsl.hue < 60)
        red = chroma, green = second;
    else if (hsl.hue < 120)
        red = second, green = chroma;
    else if (hsl.hue < 180)
        green = chroma, blue = second;
    else if (hsl.hue < 240)
        green = second, blue = chroma;
    else if (hsl.hue < 300)
        red = second, blue = chroma;
    else
        red = chroma, blue = second;
    const auto channel = [match](double value) { return int(std::lround((value + match) * 255)); };
    return QColor(channel(red), channel(green), channel(blue));
}

} // namespace

CvCoverColors shapeCoverColors(const QColor& average)
{
    Hsl base = toHsl(average);
    base.saturation = std::clamp(base.saturation, 0.35, 0.75);
    base.lightness = std::clamp(base.lightness, 0.22, 0.38);
    Hsl deep = base;
    // The clamped base gives 0.099 to 0.171 here, so deep stays darker than base.
    deep.lightness = std::clamp(base.lightness * 0.45, 0.06, 0.2);
    return CvCoverColors{toColour(base), toColour(deep)};
}

std::optional<CvCoverColors> coverColorsOf(const QByteArray& imageBytes)
{
    // RGBA8888 fixes the byte order as red, green, blue, alpha whatever the endianness, and the
    // loop below reads by that index. A null picture stays null through the conversion.
    const QImage frame = decodePicture(imageBytes, [](QSize) { return QSize(kSampleSide, kSampleSide); })
                             .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (frame.isNull())
        return std::nullopt;

    qint64 red = 0, green = 0, blue = 0, counted = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* pixel = frame.constScanLine(y);
        for (int x = 0; x < frame.width(); ++x, pixel += 4) {
            if (pixel[3] < kOpaqueEnough)
                continue;
            red += pixel[0];
            green += pixel[1];
            blue += pixel[2];
            ++counted;
        }
    }
    if (counted == 0)
        return std::nullopt;
    return shapeCoverColors(QColor(int(red / counted), int(green / counted), int(blue / counted)));
}

} // namespace lirafon
