/*
 * Keeps the moving objects of the visualizer and steps those of the style on show, leaving the
 * others where they were. Blobs follow a level, particles and shock rings travel outwards, and the
 * ring style only turns. The random draws come from one generator in a fixed order, so the same
 * seed and the same calls give the same scene.
 */
#include "viz_scene.h"

#include <numbers>

namespace lirafon {

void AuroraBlob::update(const VizSignal& signal)
{
    // Any band name other than bass or treble follows mid.
    const double v = band == QLatin1String("bass") ? signal.bass : band == QLatin1String("treble") ? signal.treble : signal.mid;
    // Rises quickly and sinks slowly: from 0 towards 1 the first step gives 0.35, from 1 towards 0
    // it gives 0.94.
    level += (v - level) * (v > level ? 0.35 : 0.06);
}

QList<AuroraBlob> AuroraBlob::defaults()
{
    return {
        {330, 190, 0.22, 0, QStringLiteral("bass"), 0, -250},
        {275, 200, -0.17, 2.1, QStringLiteral("mid"), -140, 250},
        {190, 170, 0.28, 4.2, QStringLiteral("treble"), 150, 235},
        {20, 150, -0.24, 1.1, QStringLiteral("mid"), -130, -215},
        {150, 140, 0.19, 5.4, QStringLiteral("treble"), 120, 340},
    };
}

VizParticle VizParticle::random(const VizRandom& random, bool initial)
{
    VizParticle particle;
    particle.angle = random() * 2 * std::numbers::pi;
    // An initial particle starts 120 to 460 units out, inside the limit of 470; a later one at 120
    // to 150.
    particle.distance = random() * (initial ? 340 : 30) + 120;
    particle.speed = random() * 34 + 8;
    particle.spin = (random() - 0.5) * 0.5;
    particle.size = random() * 2.4 + 0.8;
    particle.hue = 330 - random() * 160;
    return particle;
}

VizScene::VizScene(VizRandom random)
    : m_random(std::move(random))
{
}

QList<AuroraBlob>& VizScene::blobs()
{
    if (!m_blobs)
        m_blobs = AuroraBlob::defaults();
    return *m_blobs;
}

QList<VizParticle>& VizScene::particles()
{
    if (!m_particles) {
        m_particles.emplace();
        m_particles->reserve(kParticleCount);
        for (int i = 0; i < kParticleCount; ++i)
            m_particles->append(VizParticle::random(m_random, true));
    }
    return *m_particles;
}

void VizScene::advance(VizStyle style, const VizSignal& signal, double dt)
{
    switch (style) {
    case VizStyle::auroraGlow:
        for (AuroraBlob& blob : blobs())
            blob.update(signal);
        break;
    case VizStyle::particles:
        advanceParticles(signal, dt);
        break;
    case VizStyle::ring3d:
        // Degrees: 12 a second in silence, 67 at full energy.
        m_rotation += dt * (signal.energy * 55 + 12);
        break;
    case VizStyle::none:
    case VizStyle::tunnel3d:
    case VizStyle::orb3d:
        break;
    }
}

void VizScene::advanceParticles(const VizSignal& signal, double dt)
{
    QList<VizParticle>& field = particles();
    if (signal.beat)
        m_rings.append({130, 1, 330 - m_random() * 120});
    // Backwards, so that removing a ring does not shift one still to be visited. A ring lives
    // about 0.95 seconds, as 1 / 1.05.
    for (qsizetype i = m_rings.size() - 1; i >= 0; --i) {
        ShockRing& ring = m_rings[i];
        ring.radius += (signal.energy * 260 + 240) * dt;
        ring.life -= 1.05 * dt;
        if (ring.life <= 0)
            m_rings.removeAt(i);
    }
    for (VizParticle& particle : field) {
        particle.distance += (particle.speed * (signal.treble * 1.4 + 0.25) + (signal.bass * 90 + signal.pulse * 130) * 0.35) * dt;
        particle.angle += particle.spin * (signal.mid * 0.9 + 0.12) * dt + 0.14 * dt;
        if (particle.distance > 470)
            particle = VizParticle::random(m_random, false);
    }
}

} // namespace lirafon
