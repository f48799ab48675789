/*
 * Turns a phase and two colours into the five stops of a moving highlight. A setter given a new
 * value runs update(), which places the stops, takes each colour from shadeAt() and emits
 * changed() once. shadeAt() weakens the highlight's alpha with distance, and tinted() blends it
 * over the base colour.
 */
#include "shimmer_shade.h"

#include <QtMath>

#include <algorithm>

namespace lirafon {

namespace {

constexpr double kHalfWidth = 0.5;

double withinBox(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

// `over` laid on `base` by its alpha, as QML's Qt.tint does, so that the box looks as it did when
// its stops were scripted.
QColor tinted(const QColor& base, const QColor& over)
{
    const QColor tint = over.toRgb();
    if (tint.alpha() == 0xFF)
        return over;
    if (tint.alpha() == 0)
        return base;
    const QColor under = base.toRgb();
    const double a = tint.alphaF();
    const double rest = 1.0 - a;
    return QColor::fromRgbF(tint.redF() * a + under.redF() * rest, tint.greenF() * a + under.greenF() * rest,
                            tint.blueF() * a + under.blueF() * rest, a + rest * under.alphaF());
}

} // namespace

void ShimmerShade::setPhase(double phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    update();
}

void ShimmerShade::setBaseColor(const QColor& color)
{
    if (color == m_base)
        return;
    m_base = color;
    update();
}

void ShimmerShade::setHighlightColor(const QColor& color)
{
    if (color == m_highlight)
        return;
    m_highlight = color;
    update();
}

QColor ShimmerShade::shadeAt(double x, double centre) const
{
    const double strength = std::max(0.0, 1 - qAbs(x - centre) / kHalfWidth);
    QColor over = m_highlight;
    over.setAlphaF(float(m_highlight.alphaF() * strength));
    return tinted(m_base, over);
}

void ShimmerShade::update()
{
    // Phase 0 puts the centre at -1 and phase 1 at 2, so the highlight lies wholly outside the box
    // at both ends.
    const double centre = 3 * m_phase - 1;
    m_start = withinBox(centre - kHalfWidth);
    m_middle = withinBox(centre);
    m_end = withinBox(centre + kHalfWidth);
    // Colours are taken at the clamped positions, so a slope cut off by an edge keeps its value
    // there: at phase 0.4 the centre is 0.2 and position 0 gets strength 0.6.
    m_colors[0] = shadeAt(0, centre);
    m_colors[1] = shadeAt(m_start, centre);
    m_colors[2] = shadeAt(m_middle, centre);
    m_colors[3] = shadeAt(m_end, centre);
    m_colors[4] = shadeAt(1, centre);
    emit changed();
}

} // namespace lirafon
