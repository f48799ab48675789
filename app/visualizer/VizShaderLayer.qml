import QtQuick

// The shader styles' drawing surface inside a VisualizerView, which loads its shader and sets its
// uniforms every frame. The uniforms are declared in the order of the shaders' uniform block.
ShaderEffect {
    property real uWidth
    property real uHeight
    property real uCenterX
    property real uCenterY
    property real uTime
    property real uBass
    property real uMid
    property real uTreble
    property real uEnergy
    property real uPulse
    property real uBar0
    property real uBar1
    property real uBar2
    property real uBar3
    property real uBar4
    property real uBar5
    property real uBar6
    property real uBar7

    // Additive light: the shaders write premultiplied colour with alpha 0.
    blending: true
}
