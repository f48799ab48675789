// The objects of the visualizer that move from frame to frame, and the step that moves them.
#pragma once

#include "core/config/viz_style.h"
#include "viz_signal.h"

#include <QList>
#include <QString>

#include <optional>

namespace lirafon {

// A soft patch of light of the aurora style, orbiting a point near the cover. Lengths are at the
// reference cover width of 360.
struct AuroraBlob {
    double hue = 0;
    double radius = 0;
    double speed = 0;
    double phase = 0;
    QString band;
    double offsetX = 0;
    double offsetY = 0;
    double level = 0;

    // One smoothing step of `level` towards the blob's band of the signal.
    void update(const VizSignal& signal);
    static QList<AuroraBlob> defaults();
};

// A dot of the particle style drifting outwards from the cover.
struct VizParticle {
    double angle = 0;
    double distance = 0;
    double speed = 0;
    double spin = 0;
    double size = 0;
    double hue = 0;

    // A new particle from six draws; an initial one may start anywhere in the field, a later one
    // starts near the cover.
    static VizParticle random(const VizRandom& random, bool initial);
};

// A ring of light that a beat sends out from the cover.
struct ShockRing {
    double radius = 0;
    double life = 1;
    double hue = 0;
};

// The scene of one visualizer view. The lists are made on first use and kept when the style
// changes away and back.
class VizScene {
public:
    static constexpr int kParticleCount = 170;

    explicit VizScene(VizRandom random = seededVizRandom(11));

    // The step of one frame for `style`, after the signal was analysed.
    void advance(VizStyle style, const VizSignal& signal, double dt);

    QList<AuroraBlob>& blobs();
    QList<VizParticle>& particles();
    QList<ShockRing>& rings() { return m_rings; }
    double rotation() const { return m_rotation; }

private:
    void advanceParticles(const VizSignal& signal, double dt);

    VizRandom m_random;
    std::optional<QList<AuroraBlob>> m_blobs;
    std::optional<QList<VizParticle>> m_particles;
    QList<ShockRing> m_rings;
    double m_rotation = 0;
};

} // namespace lirafon
