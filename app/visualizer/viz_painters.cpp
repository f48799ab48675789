/*
 * Draws one frame of the aurora, particle and ring styles from the signal's levels and the scene's
 * lists. paint() is the way in, because it sets m_scale before it calls draw(). Positions multiply
 * reference lengths by that scale, while stroke widths and dot sizes use floorScale() so that they
 * stay visible around a small cover. The blobs, particles and rings are held by reference and must
 * outlive the painter.
 */
#include "viz_painters.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace lirafon {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

const QColor kPink(0xFF, 0x2D, 0x87);
const QColor kViolet(0xA2, 0x4B, 0xFF);
const QColor kCyan(0x3F, 0xD0, 0xE0);

} // namespace

QColor vizHsl(double a, double h, double s, double l)
{
    // The inner fmod keeps the sign of h, so 360 is added and the outer one brings the sum below
    // 360: -30 becomes 330, 400 becomes 40.
    const double hue = std::fmod(std::fmod(h, 360) + 360, 360) / 360;
    return QColor::fromHslF(float(hue), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(l, 0.0, 1.0)),
                            float(std::clamp(a, 0.0, 1.0)));
}

VizPainter::VizPainter(VizSignal& signal, VizCover cover)
    : m_signal(signal)
    , m_cover(cover)
{
}

void VizPainter::paint(VizCanvas& canvas, QSizeF size)
{
    m_scale = m_cover.rect.width() / 360;
    draw(canvas, size);
}

void VizPainter::glowing(const std::function<void(const QColor&, double)>& drawShape, const QColor& colour, double blur)
{
    if (blur > 0.2)
        drawShape(withAlpha(colour, colour.alphaF() * 0.85), blur);
    drawShape(colour, 0);
}

AuroraPainter::AuroraPainter(VizSignal& signal, VizCover cover, const QList<AuroraBlob>& blobs)
    : VizPainter(signal, cover)
    , m_blobs(blobs)
{
}

void AuroraPainter::draw(VizCanvas& canvas, QSizeF)
{
    const double k = m_scale;
    const VizSignal& s = m_signal;
    // Everything up to endBlurLayer() shares this one blur, which is why the blobs pass a blur of
    // 0 themselves.
    canvas.beginBlurLayer(26 * k);
    for (const AuroraBlob& blob : m_blobs) {
        const double e = s.time * blob.speed + blob.phase;
        // A level from 0 to 1 widens the orbit from 55 to 140 units; the vertical angle runs 1.3
        // times as fast, so the path is no plain ellipse.
        const double orbit = (blob.level * 85 + 55) * k;
        const QPointF p(m_cover.cx() + blob.offsetX * k + std::cos(e) * orbit,
                        m_cover.cy() + blob.offsetY * k + std::sin(1.3 * e) * orbit * 0.7);
        const double radius = blob.radius * k * (blob.level * 0.95 + 0.62 + s.pulse * 0.16);
        QRadialGradient gradient(p, radius);
        gradient.setColorAt(0, vizHsl(blob.level * 0.42 + 0.3, blob.hue, 0.95, 0.62));
        gradient.setColorAt(0.5, vizHsl(blob.level * 0.22 + 0.13, blob.hue, 0.95, 0.52));
        gradient.setColorAt(1, vizHsl(0, blob.hue, 0.95, 0.45));
        canvas.fillCircle(p, radius, gradient, 0);
    }

    const QPointF c(m_cover.cx(), m_cover.cy());
    const double coreRadius = 70 * s.bass + 280;
    // The gradient position of 150 units, so that the even centre keeps its size while bass moves
    // the rim: 150 / 280 = 0.54 with bass 0, 150 / 350 = 0.43 with bass 1.
    const double d = 150 / coreRadius;
    QRadialGradient core(c, coreRadius * k);
    core.setColorAt(0, withAlpha(kPink, s.bass * 0.35 + 0.1));
    core.setColorAt(d, withAlpha(kPink, s.bass * 0.35 + 0.1));
    core.setColorAt((1 - d) * 0.55 + d, withAlpha(kViolet, s.bass * 0.2 + 0.06));
    core.setColorAt(1, Qt::transparent);
    canvas.fillAll(core);

    QLinearGradient band(0, c.y() - 320 * k, 0, c.y() + 320 * k);
    band.setColorAt(0, withAlpha(kPink, 0));
    band.setColorAt(0.5, withAlpha(kViolet, s.energy * 0.16 + 0.05));
    band.setColorAt(1, withAlpha(kCyan, 0));
    canvas.fillAll(band);
    canvas.endBlurLayer();
}

ParticlesPainter::ParticlesPainter(VizSignal& signal, VizCover cover, const QList<VizParticle>& particles,
                                   const QList<ShockRing>& rings)
    : VizPainter(signal, cover)
    , m_particles(particles)
    , m_rings(rings)
{
}

void ParticlesPainter::draw(VizCanvas& canvas, QSizeF size)
{
    const double k = m_scale;
    const double floor = floorScale();
    const VizSignal& s = m_signal;
    const QPointF c(m_cover.cx(), m_cover.cy());
    for (const ShockRing& ring : m_rings) {
        const double a = std::clamp(ring.life, 0.0, 1.0);
        // A new ring has life 1 and so opacity 0; it fades in over the first 22% of its life and
        // then out with the square of what is left. At life 0.89 that gives 0.5 * 0.79 = 0.40.
        const double fadeIn = std::clamp((1 - a) / 0.22, 0.0, 1.0);
        const double opacity = fadeIn * a * a;
        if (opacity < 0.012)
            continue;
        canvas.strokeCircle(c, ring.radius * k, (a * 3 + 2) * floor, vizHsl(opacity * 0.9, ring.hue, 0.95, 0.62),
                            ((1 - a) * 14 + 4) * floor);
    }

    for (const VizParticle& particle : m_particles) {
        const QPointF p(c.x() + std::cos(particle.angle) * particle.distance * k,
                        c.y() + std::sin(particle.angle) * particle.distance * k * 0.92);
        if (p.x() < -20 || p.y() < -20 || p.x() > size.width() + 20 || p.y() > size.height() + 20)
            continue;
        // Full up to 300 units and gone at 470, the distance beyond which VizScene replaces the
        // particle, so the jump back to the cover is not seen.
        const double fade = std::clamp(1 - (particle.distance - 300) / 170, 0.0, 1.0);
        const double radius = particle.size * (s.pulse * 0.8 + 1) * floor;
        glowing([&](const QColor& colour, double blur) { canvas.fillCircle(p, radius, colour, blur); },
                vizHsl((s.energy * 0.6 + 0.25) * fade, particle.hue, 0.95, s.treble * 0.25 + 0.6), floor * 8);
    }

    QRadialGradient core(c, (90 * s.bass + 240) * k);
    core.setColorAt(0, withAlpha(kPink, s.bass * 0.35 + 0.1));
    core.setColorAt(1, Qt::transparent);
    canvas.fillAll(core);
}

Ring3dPainter::Ring3dPainter(VizSignal& signal, VizCover cover, double rotation)
    : VizPainter(signal, cover)
    , m_rotation(rotation)
{
}

void Ring3dPainter::draw(VizCanvas& canvas, QSizeF)
{
    const double k = m_scale;
    const double floor = floorScale();
    // Each call moves the bars one smoothing step, so it is made once per frame and the reference
    // is reused below.
    const QList<float>& bars = m_signal.bars(kBars);
    const VizSignal& s = m_signal;
    const double radius = 192 * k * (s.bass * 0.06 + 1);
    // The vertical squash of the ring: cos 68° = 0.37 with bass 0, opening to cos 58° = 0.53 with
    // bass 1.
    const double tilt = std::cos((68 - s.bass * 10) * kDegree);
    const QPointF floorPoint(m_cover.cx(), m_cover.rect.bottom() + 30 * k);

    canvas.save();
    canvas.translate(floorPoint);
    canvas.scale(1, tilt);
    const double glowAlpha = s.energy * 0.5 + 0.5;
    QRadialGradient glow(QPointF(0, 0), 1.05 * radius);
    glow.setColorAt(0, withAlpha(kPink, glowAlpha * 0.22));
    glow.setColorAt(0.55, withAlpha(kViolet, glowAlpha * 0.1));
    glow.setColorAt(0.72, Qt::transparent);
    canvas.fillCircle(QPointF(0, 0), (s.pulse * 0.12 + 1) * 1.05 * radius, glow, 18 * k);
    // The squash must end here, or the bars would be flattened too; their bases apply tilt by hand
    // instead.
    canvas.restore();

    std::array<int, kBars> order;
    std::array<double, kBars> angles;
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < kBars; ++i)
        angles[i] = (double(i) / kBars * 360 + m_rotation) * kDegree;
    // A larger sine is lower on the canvas and nearer the viewer, so far bars are drawn first and
    // near ones cover them.
    std::stable_sort(order.begin(), order.end(), [&angles](int a, int b) { return std::sin(angles[a]) < std::sin(angles[b]); });

    for (const int i : order) {
        const double h = bars[i];
        const double sine = std::sin(angles[i]);
        const double cosine = std::cos(angles[i]);
        const QPointF base(m_cover.cx() + cosine * radius, floorPoint.y() + sine * radius * tilt);
        const double depth = (sine + 1) / 2 * 0.44 + 0.78;
        // Depth runs from 0.78 at the back to 1.22 in front. A silent bar still stands 10 units
        // high at depth 1, and one of height 0.5 stands 60.
        const QPointF top(base.x(), base.y() - (h + 0.1 + s.pulse * 0.08) * 100 * k * depth);
        // The hue runs from 182 at bar 0 to 332 at bar 36 and back to about 186 at bar 71, so no
        // seam shows where the ring closes.
        const QColor colour = vizHsl(sine * 0.24 + 0.22 + h * 0.42, 332 - std::abs(i - 36) / 36.0 * 150, 0.97, h * 0.28 + 0.45);
        canvas.drawLine(base, top, floor * 3.2 * depth, colour, h > 0.02 ? h * 10 * floor * 0.4 : 0);
    }
}

} // namespace lirafon
