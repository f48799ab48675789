// Draws the program's icon: two beamed eighth notes in white on a rounded square that runs from
// violet to rose. Writes a Windows icon file with one 32-bit image (alpha included) per size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr std::array<int, 7> kSizes{16, 24, 32, 48, 64, 128, 256};
// Samples per pixel along each axis; the coverage of each shape gives the anti-aliasing.
constexpr int kSamples = 4;

struct Colour {
    double r, g, b, a;
};

Colour mix(const Colour& from, const Colour& to, double t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Shapes in the unit square, y pointing down.
bool insideRoundedSquare(double x, double y)
{
    constexpr double margin = 0.03;
    constexpr double radius = 0.22;
    const double dx = std::max(std::abs(x - 0.5) - (0.5 - margin - radius), 0.0);
    const double dy = std::max(std::abs(y - 0.5) - (0.5 - margin - radius), 0.0);
    return dx * dx + dy * dy <= radius * radius;
}

bool insideNoteHead(double x, double y, double cx, double cy)
{
    constexpr double angle = -0.35;
    const double u = (x - cx) * std::cos(angle) - (y - cy) * std::sin(angle);
    const double v = (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
    return (u * u) / (0.105 * 0.105) + (v * v) / (0.074 * 0.074) <= 1.0;
}

bool insideStem(double x, double y, double left, double top, double bottom)
{
    return x >= left && x <= left + 0.042 && y >= top && y <= bottom;
}

// The beam joins the stem tops and slopes up to the right.
bool insideBeam(double x, double y)
{
    constexpr double left = 0.405, right = 0.757, rise = 0.06, thickness = 0.095;
    if (x < left || x > right)
        return false;
    const double top = 0.27 - rise * (x - left) / (right - left);
    return y >= top && y <= top + thickness;
}

bool insideNotes(double x, double y)
{
    return insideNoteHead(x, y, 0.345, 0.70) || insideNoteHead(x, y, 0.665, 0.64) ||
           insideStem(x, y, 0.405, 0.29, 0.70) || insideStem(x, y, 0.715, 0.23, 0.64) || insideBeam(x, y);
}

Colour sample(double x, double y)
{
    const Colour transparent{0, 0, 0, 0};
    if (!insideRoundedSquare(x, y))
        return transparent;
    const Colour violet{0x4a, 0x23, 0x8f, 255};
    const Colour rose{0xe8, 0x4a, 0x7f, 255};
    const Colour white{255, 255, 255, 255};
    return insideNotes(x, y) ? white : mix(violet, rose, std::clamp((x + y) / 2.0, 0.0, 1.0));
}

// BGRA rows from the bottom up, as an icon's bitmap stores them.
std::vector<uint8_t> render(int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (column + (sx + 0.5) / kSamples) / size;
                    const double y = (row + (sy + 0.5) / kSamples) / size;
                    const Colour c = sample(x, y);
                    // Premultiplied while summing, so that transparent samples add no colour.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            uint8_t* pixel = &pixels[(size_t(size - 1 - row) * size + column) * 4];
            const double alpha = sum.a / (kSamples * kSamples);
            if (sum.a > 0) {
                pixel[0] = uint8_t(std::lround(sum.b / sum.a));
                pixel[1] = uint8_t(std::lround(sum.g / sum.a));
                pixel[2] = uint8_t(std::lround(sum.r / sum.a));
            }
            pixel[3] = uint8_t(std::lround(alpha));
        }
    }
    return pixels;
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A bitmap header of twice the height (colour and mask), the BGRA pixels and the 1-bit mask
// that marks fully transparent pixels.
std::vector<uint8_t> iconImage(int size)
{
    const std::vector<uint8_t> pixels = render(size);
    const uint32_t maskStride = ((uint32_t(size) + 31) / 32) * 4;
    std::vector<uint8_t> mask(maskStride * size, 0);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            if (pixels[(size_t(row) * size + column) * 4 + 3] == 0)
                mask[row * maskStride + column / 8] |= uint8_t(0x80 >> (column % 8));

    std::vector<uint8_t> image;
    put32(image, 40);
    put32(image, uint32_t(size));
    put32(image, uint32_t(size) * 2);
    put16(image, 1);
    put16(image, 32);
    put32(image, 0);
    put32(image, uint32_t(pixels.size() + mask.size()));
    for (int i = 0; i < 4; ++i)
        put32(image, 0);
    image.insert(image.end(), pixels.begin(), pixels.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<uint8_t>> images;
    for (int size : kSizes)
        images.push_back(iconImage(size));

    std::vector<uint8_t> file;
    put16(file, 0);
    put16(file, 1);
    put16(file, uint32_t(kSizes.size()));
    uint32_t offset = uint32_t(6 + 16 * kSizes.size());
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // A dimension of 256 is written as 0.
        file.push_back(uint8_t(kSizes[i] % 256));
        file.push_back(uint8_t(kSizes[i] % 256));
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, 32);
        put32(file, uint32_t(images[i].size()));
        put32(file, offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& image : images)
        file.insert(file.end(), image.begin(), image.end());

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
}
