// One frame's spectrum and waveform of the visualizer, the levels derived from them, and the
// source that writes them.
#pragma once

#include <QList>

#include <array>
#include <functional>
#include <map>

namespace lirafon {

// A uniform draw in [0, 1); the visualizer's generators are passed in this form so that a test
// can count the draws.
using VizRandom = std::function<double()>;
// The draws of a QRandomGenerator seeded with `seed`.
VizRandom seededVizRandom(quint32 seed);

class VizSignal {
public:
    static constexpr int kBins = 256;

    std::array<float, kBins> spectrum{};
    std::array<float, kBins> waveform{};
    double bass = 0;
    double mid = 0;
    double treble = 0;
    double energy = 0;
    double pulse = 0;
    bool beat = false;
    double time = 0;
    double dt = 0;

    // Sets the frame step, advances the time and derives the levels of this frame.
    void analyse(double step);
    // The mean magnitude of the bins from `lo` up to `hi`, given as fractions of the spectrum.
    double band(double lo, double hi) const;
    // The smoothed bar heights of that count, advanced by one smoothing step. The same array on
    // every call with the same count.
    const QList<float>& bars(int count);

private:
    std::map<int, QList<float>> m_barSets;
    QList<double> m_bassHistory;
    double m_lastBeat = -1;
};

class VizSource {
public:
    virtual ~VizSource() = default;
    virtual void fill(VizSignal& signal, bool playing) = 0;
};

// A plausible spectrum made up from the animation time, with a kick 110 times a minute, a slow
// swell and a little noise; it fades in while playing and out to silence otherwise.
class SimulatedVizSource : public VizSource {
public:
    explicit SimulatedVizSource(VizRandom random = seededVizRandom(7));

    void fill(VizSignal& signal, bool playing) override;
    double level() const { return m_level; }

private:
    VizRandom m_random;
    double m_phase = 0;
    double m_level = 0;
};

} // namespace lirafon
