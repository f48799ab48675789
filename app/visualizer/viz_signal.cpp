/*
 * Turns a frame's spectrum and waveform into smoothed levels, beats and bars, and can make up both
 * arrays itself. A source fills the arrays first, then analyse() derives the levels from them.
 * SimulatedVizSource::fill() therefore works with the time and step that the previous analyse()
 * left in the signal.
 */
#include "viz_signal.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>

namespace lirafon {

namespace {

int binOf(double fraction)
{
    return int(std::clamp(fraction * VizSignal::kBins, 0.0, double(VizSignal::kBins - 1)));
}

void follow(double& level, double raw, double attack, double release)
{
    level += (raw - level) * (raw > level ? attack : release);
}

} // namespace

VizRandom seededVizRandom(quint32 seed)
{
    // Shared, so that copies of the returned function continue one sequence of draws instead of
    // repeating it.
    auto generator = std::make_shared<QRandomGenerator>(seed);
    return [generator] { return generator->generateDouble(); };
}

double VizSignal::band(double lo, double hi) const
{
    // The end bin is left out, so neighbouring bands do not overlap: 0 to 0.06 takes bins 0 to 14,
    // and 0.06 to 0.3 takes bins 15 to 75.
    const int first = binOf(lo);
    const int end = binOf(hi);
    if (first >= end)
        return 0;
    return std::accumulate(spectrum.begin() + first, spectrum.begin() + end, 0.0) / (end - first);
}

void VizSignal::analyse(double step)
{
    dt = step;
    time += step;
    const double b = band(0, 0.06);
    const double m = band(0.06, 0.3);
    const double t = band(0.3, 0.75);
    const double squares = std::accumulate(waveform.begin(), waveform.end(), 0.0,
                                           [](double sum, float sample) { return sum + double(sample) * sample; });
    const double loudness = std::clamp(std::sqrt(squares / kBins) * 2.2, 0.0, 1.0);
    follow(bass, b, 0.5, 0.12);
    follow(mid, m, 0.5, 0.12);
    follow(treble, t, 0.5, 0.12);
    follow(energy, loudness, 0.5, 0.12);

    // The raw value goes in before the average is taken, so the history is not empty when its size
    // divides the sum.
    m_bassHistory.append(b);
    if (m_bassHistory.size() > 48)
        m_bassHistory.removeFirst();
    const double average = std::accumulate(m_bassHistory.begin(), m_bassHistory.end(), 0.0) / m_bassHistory.size();
    beat = false;
    // A beat must stand out from the last 48 frames, be more than faint and come over 0.22 seconds
    // after the one before. With an average of 0.2 the bass must pass 0.264. The raw b is tested
    // because the smoothed bass lags behind a kick.
    if (b > average * 1.32 && b > 0.11 && time - m_lastBeat > 0.22) {
        beat = true;
        m_lastBeat = time;
        pulse = 1;
    }
    pulse = std::max(0.0, pulse - dt * 3.2);
}

const QList<float>& VizSignal::bars(int count)
{
    QList<float>& bars = m_barSets[count];
    if (bars.size() != count)
        bars = QList<float>(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        const double x = double(i) / count;
        // Bars are spaced by ratio, from bin 4 towards bin 255. The lowest of 72 bars span less
        // than one bin, so the loop below reads at least one: bar 0 has lo = hi = 4 and takes bin
        // 4.
        const int lo = int(std::floor(4 * std::pow(63.75, x)));
        const int hi = int(std::floor(4 * std::pow(63.75, double(i + 1) / count)));
        float peak = 0;
        for (int j = lo; j < std::max(hi, lo + 1) && j < kBins; ++j)
            peak = std::max(peak, spectrum[j]);
        const float v = float(std::min(1.0, peak * (x * 0.85 + 0.72)));
        bars[i] += (v - bars[i]) * (v > bars[i] ? 0.55f : 0.14f);
    }
    return bars;
}

SimulatedVizSource::SimulatedVizSource(VizRandom random)
    : m_random(std::move(random))
{
}

void SimulatedVizSource::fill(VizSignal& signal, bool playing)
{
    using std::numbers::pi;
    // The step is still 0 before the first analyse(), so a frame at 60 a second is assumed.
    const double step = signal.dt == 0 ? 1.0 / 60 : signal.dt;
    m_phase += step * 110 / 60;
    const double target = playing ? 1 : 0;
    follow(m_level, target, 0.08, 0.04);
    if (m_level < 0.001) {
        signal.spectrum.fill(0);
        signal.waveform.fill(0);
        return;
    }
    const double t = signal.time;
    const double level = m_level;
    // The fraction of m_phase is the time since the last kick: the kick is 1 at its start and down
    // to 0.03 halfway to the next.
    const double kick = std::exp(-7 * (m_phase - std::floor(m_phase))) * level;
    const double swell = (std::sin(0.7 * t) * 0.45 + 0.55) * level;
    for (int i = 0; i < VizSignal::kBins; ++i) {
        const double x = double(i) / VizSignal::kBins;
        const double low = std::pow(1 - x, 1.8) * kick * 1.25;
        const double midBump = std::exp(-std::pow((x - 0.18) / 0.16, 2)) * swell * 0.8;
        const double highBump = level * std::exp(-std::pow((x - 0.45) / 0.3, 2)) * 0.35;
        const double shimmer = (std::sin(t * (9 * x + 2.1) + 0.7 * i) * 0.5 + 0.5) * 0.6 + 0.55;
        const double noise = m_random() * 0.04 * level;
        signal.spectrum[i] = float(std::clamp((low + midBump + highBump) * shimmer + noise, 0.0, 1.0));
    }
    for (int i = 0; i < VizSignal::kBins; ++i) {
        const double a = double(i) / VizSignal::kBins * pi;
        signal.waveform[i] = float(std::clamp(std::sin(6 * a + 5 * t) * 0.45 * swell + std::sin(23 * a + 11 * t) * 0.18 * level
                                                  + std::sin(2 * a + 3 * t) * kick * 0.5,
                                              -1.0, 1.0));
    }
}

} // namespace lirafon
