// The painters of the three canvas styles of the visualizer. Each is made for one frame and draws
// around the cover's rectangle; sizes follow the cover's width, 360 being the reference.
#pragma once

#include "viz_canvas.h"
#include "viz_scene.h"
#include "viz_signal.h"

#include <QRectF>
#include <QSizeF>

#include <functional>

namespace lirafon {

struct VizCover {
    QRectF rect;

    double cx() const { return rect.center().x(); }
    double cy() const { return rect.center().y(); }
};

// The colour of hue `h` degrees (taken modulo 360) with alpha `a`, saturation `s` and lightness
// `l`, the last three clamped to 0..1.
QColor vizHsl(double a, double h, double s, double l);

class VizPainter {
public:
    VizPainter(VizSignal& signal, VizCover cover);
    virtual ~VizPainter() = default;

    // Sets the scale from the cover's width and draws.
    void paint(VizCanvas& canvas, QSizeF size);
    double scale() const { return m_scale; }

    // A shape drawn with a blurred glow of its colour beneath (when `blur` is above 0.2), then
    // sharp; `drawShape` takes the colour and the blur of each pass.
    static void glowing(const std::function<void(const QColor&, double)>& drawShape, const QColor& colour, double blur);

protected:
    virtual void draw(VizCanvas& canvas, QSizeF size) = 0;
    // The scale, but never below 1: for sizes that must not shrink below their reference.
    double floorScale() const { return std::max(m_scale, 1.0); }

    VizSignal& m_signal;
    VizCover m_cover;
    double m_scale = 1;
};

class AuroraPainter : public VizPainter {
public:
    AuroraPainter(VizSignal& signal, VizCover cover, const QList<AuroraBlob>& blobs);

protected:
    void draw(VizCanvas& canvas, QSizeF size) override;

private:
    const QList<AuroraBlob>& m_blobs;
};

class ParticlesPainter : public VizPainter {
public:
    ParticlesPainter(VizSignal& signal, VizCover cover, const QList<VizParticle>& particles, const QList<ShockRing>& rings);

protected:
    void draw(VizCanvas& canvas, QSizeF size) override;

private:
    const QList<VizParticle>& m_particles;
    const QList<ShockRing>& m_rings;
};

class Ring3dPainter : public VizPainter {
public:
    static constexpr int kBars = 72;

    Ring3dPainter(VizSignal& signal, VizCover cover, double rotation);

protected:
    void draw(VizCanvas& canvas, QSizeF size) override;

private:
    double m_rotation;
};

} // namespace lirafon
