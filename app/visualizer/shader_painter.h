// Feeds one frame of the signal to a shader style's shader item.
#pragma once

#include "viz_painters.h"

#include <QObject>
#include <QVariant>

#include <array>

namespace lirafon {

class ShaderPainter {
public:
    // The float uniforms that both shaders declare, in this order, after qt_Matrix and qt_Opacity.
    static constexpr std::array<const char*, 18> kUniforms = {
        "uWidth", "uHeight", "uCenterX", "uCenterY", "uTime", "uBass", "uMid", "uTreble", "uEnergy",
        "uPulse", "uBar0", "uBar1", "uBar2", "uBar3", "uBar4", "uBar5", "uBar6", "uBar7"};

    ShaderPainter(QObject& shaderItem, VizSignal& signal, VizCover cover);

    // Sets the uniforms for a canvas of `size`.
    void paint(QSizeF size);

private:
    QObject& m_shaderItem;
    VizSignal& m_signal;
    VizCover m_cover;
};

} // namespace lirafon
