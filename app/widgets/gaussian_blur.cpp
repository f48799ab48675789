#include "gaussian_blur.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cmath>

namespace lirafon {

namespace {

// Weights of the kernel from its centre outwards, covering three standard deviations, summing to 1
// over both sides.
QList<float> halfKernel(qreal sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    QList<float> weights(radius + 1);
    double sum = 0;
    for (int i = 0; i <= radius; ++i) {
        weights[i] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += i == 0 ? weights[i] : 2 * weights[i];
    }
    for (float& weight : weights)
        weight = float(weight / sum);
    return weights;
}

// One pass along lines of `length` pixels, `count` lines; `at(line, i)` addresses pixel i of a line.
template<class At>
void blurLines(int count, int length, const QList<float>& weights, At at)
{
    const int radius = int(weights.size()) - 1;
    QList<std::array<float, 4>> line(length);
    for (int l = 0; l < count; ++l) {
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = *at(l, i);
            line[i] = {float(qAlpha(pixel)), float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel))};
        }
        for (int i = 0; i < length; ++i) {
            std::array<float, 4> sum{};
            for (int k = -radius; k <= radius; ++k) {
                const std::array<float, 4>& source = line[std::clamp(i + k, 0, length - 1)];
                const float weight = weights[std::abs(k)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += weight * source[c];
            }
            const auto channel = [&sum](int c) { return std::clamp(int(std::lround(sum[c])), 0, 255); };
            // Rounding may leave a colour a step above its alpha; premultiplied pixels never are.
            const int alpha = channel(0);
            *at(l, i) = qRgba(std::min(channel(1), alpha), std::min(channel(2), alpha), std::min(channel(3), alpha), alpha);
        }
    }
}

} // namespace

QImage gaussianBlurred(const QImage& picture, qreal sigma)
{
    QImage blurred = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (blurred.isNull() || sigma < 0.5)
        return blurred;
    const QList<float> weights = halfKernel(sigma);
    const int width = blurred.width();
    const int height = blurred.height();
    const auto row = [&blurred](int y, int x) { return reinterpret_cast<QRgb*>(blurred.scanLine(y)) + x; };
    const auto column = [&blurred](int x, int y) { return reinterpret_cast<QRgb*>(blurred.scanLine(y)) + x; };
    blurLines(height, width, weights, row);
    blurLines(width, height, weights, column);
    return blurred;
}

} // namespace lirafon
