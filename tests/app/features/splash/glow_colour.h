// The colour a radial glow shows over an opaque ground, worked out from its stops (blended
// premultiplied by their alpha, the last colour held past the last stop), for tests that look at
// the splash's glow.
#pragma once

#include <QColor>
#include <QList>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lirafon::test {

inline QColor glowColourOver(const QList<QColor>& colors, const QList<qreal>& positions, qreal fraction, const QColor& ground)
{
    const auto premultiplied = [](const QColor& c) {
        return std::array<qreal, 4>{c.redF() * c.alphaF(), c.greenF() * c.alphaF(), c.blueF() * c.alphaF(), c.alphaF()};
    };
    std::array<qreal, 4> glow = premultiplied(colors.last());
    if (fraction <= positions.first()) {
        glow = premultiplied(colors.first());
    } else {
        for (qsizetype i = 1; i < positions.size(); ++i) {
            if (fraction <= positions[i]) {
                const qreal t = (fraction - positions[i - 1]) / (positions[i] - positions[i - 1]);
                const auto a = premultiplied(colors[i - 1]);
                const auto b = premultiplied(colors[i]);
                for (int k = 0; k < 4; ++k)
                    glow[k] = a[k] + (b[k] - a[k]) * t;
                break;
            }
        }
    }
    const auto over = [&glow](qreal glowChannel, qreal groundChannel) { return float(glowChannel + groundChannel * (1 - glow[3])); };
    return QColor::fromRgbF(over(glow[0], ground.redF()), over(glow[1], ground.greenF()), over(glow[2], ground.blueF()));
}

inline int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace lirafon::test
