/*
 * Copies the view's size, the cover's centre and the signal's current levels into the shader
 * item's properties, which carry them as uniforms.
 */
#include "shader_painter.h"

namespace lirafon {

ShaderPainter::ShaderPainter(QObject& shaderItem, VizSignal& signal, VizCover cover)
    : m_shaderItem(shaderItem)
    , m_signal(signal)
    , m_cover(cover)
{
}

void ShaderPainter::paint(QSizeF size)
{
    const QList<float>& bars = m_signal.bars(8);
    // Values pair with kUniforms by index alone, so both orders must change together: ten scalars,
    // then bars 0 to 7.
    const std::array<double, kUniforms.size()> values = {
        size.width(), size.height(), m_cover.cx(), m_cover.cy(), m_signal.time, m_signal.bass, m_signal.mid,
        m_signal.treble, m_signal.energy, m_signal.pulse, bars[0], bars[1], bars[2], bars[3], bars[4], bars[5], bars[6],
        bars[7]};
    for (std::size_t i = 0; i < kUniforms.size(); ++i)
        m_shaderItem.setProperty(kUniforms[i], QVariant(values[i]));
}

} // namespace lirafon
