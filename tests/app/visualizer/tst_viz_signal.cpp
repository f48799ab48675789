// The visualizer's signal over its simulated source: silence draws nothing and stays zero, the
// source's fade in and out, the bands' bins, the beat's rules and the bars' separate smoothing.
#include "counting_random.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

struct Frames {
    VizSignal signal;
    SimulatedVizSource source;

    explicit Frames(VizRandom random)
        : source(std::move(random))
    {
    }

    void step(bool playing, double dt = 1.0 / 60)
    {
        signal.dt = dt;
        source.fill(signal, playing);
        signal.analyse(dt);
    }
};

} // namespace

class TestVizSignal : public QObject {
    Q_OBJECT

private slots:
    void sourceLevel_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("silent");

        QTest::newRow("never playing") << false << 600 << true;
        QTest::newRow("playing") << true << 60 << false;
    }

    // A view that never plays keeps an all-zero spectrum and draws no random number.
    void sourceLevel()
    {
        QFETCH(bool, playing);
        QFETCH(int, frames);
        QFETCH(bool, silent);

        CountingRandom random;
        Frames run(random.make(7));
        bool beat = false;
        for (int i = 0; i < frames; ++i) {
            run.step(playing);
            beat = beat || run.signal.beat;
        }
        const bool allZero = std::all_of(run.signal.spectrum.begin(), run.signal.spectrum.end(), [](float v) { return v == 0; })
                             && std::all_of(run.signal.waveform.begin(), run.signal.waveform.end(), [](float v) { return v == 0; });
        QCOMPARE(allZero, silent);
        if (silent) {
            QCOMPARE(*random.draws, 0);
            QCOMPARE(beat, false);
            QCOMPARE(run.signal.bass + run.signal.mid + run.signal.treble + run.signal.energy + run.signal.pulse, 0.0);
        } else {
            // One draw per bin on every frame once the level is above silence.
            QCOMPARE(*random.draws, frames * VizSignal::kBins);
            QVERIFY(run.signal.bass > 0.1);
            QVERIFY(run.signal.energy > 0);
        }
    }

    void fadeInAndOut_data()
    {
        QTest::addColumn<bool>("fadingIn");
        QTest::addColumn<int>("frame");

        QTest::newRow("rises past 0.5 from silence") << true << 9;
        QTest::newRow("falls below 0.001 from full") << false << 170;
    }

    void fadeInAndOut()
    {
        QFETCH(bool, fadingIn);
        QFETCH(int, frame);

        Frames run(seededVizRandom(7));
        if (!fadingIn) {
            for (int i = 0; i < 600; ++i)
                run.step(true);
            QVERIFY(run.source.level() > 0.999);
        }
        int frames = 0;
        const auto reached = [&] { return fadingIn ? run.source.level() > 0.5 : run.source.level() < 0.001; };
        while (!reached() && frames < 1000) {
            run.step(fadingIn);
            ++frames;
        }
        QVERIFY2(std::abs(frames - frame) <= 1, qPrintable(QString::number(frames)));
        if (!fadingIn) {
            // Below the threshold the spectrum is exactly zero and the levels only decay.
            const double bass = run.signal.bass;
            run.step(false);
            QCOMPARE(run.signal.spectrum[0], 0.0f);
            QCOMPARE(run.signal.bass, bass * 0.88);
        }
    }

    void band_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");

        QTest::newRow("bass") << 0.0 << 0.06 << 0 << 14;
        QTest::newRow("mid") << 0.06 << 0.3 << 15 << 75;
        QTest::newRow("treble") << 0.3 << 0.75 << 76 << 191;
        QTest::newRow("the top") << 0.75 << 1.0 << 192 << 254;
        QTest::newRow("empty") << 0.4 << 0.4 << 1 << 0;
        QTest::newRow("reversed") << 0.5 << 0.2 << 1 << 0;
    }

    // Each bin's weight shows which bins a band covers.
    void band()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, first);
        QFETCH(int, last);

        for (int bin : {first - 1, first, last, last + 1}) {
            if (bin < 0 || bin >= VizSignal::kBins || first > last)
                continue;
            VizSignal signal;
            signal.spectrum[bin] = 1;
            const bool inside = bin >= first && bin <= last;
            QCOMPARE(signal.band(lo, hi), inside ? 1.0 / (last - first + 1) : 0.0);
        }
        if (first > last) {
            VizSignal signal;
            signal.spectrum.fill(1);
            QCOMPARE(signal.band(lo, hi), 0.0);
        }
    }

    void beat_data()
    {
        QTest::addColumn<float>("peak");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("beats");

        // A quiet history, then bass peaks `gap` seconds apart, three times.
        QTest::newRow("loud peaks far apart") << 0.5f << 0.3 << 3;
        QTest::newRow("loud peaks too close") << 0.5f << 0.2 << 2;
        QTest::newRow("peaks no louder than 0.11") << 0.11f << 0.3 << 0;
    }

    void beat()
    {
        QFETCH(float, peak);
        QFETCH(double, gap);
        QFETCH(int, beats);

        VizSignal signal;
        int fired = 0;
        const auto frame = [&](float bass, double dt) {
            std::fill(signal.spectrum.begin(), signal.spectrum.begin() + 15, bass);
            signal.analyse(dt);
            if (signal.beat) {
                ++fired;
                // A fresh beat already reads its own frame's decay.
                QCOMPARE(signal.pulse, 1 - 3.2 * dt);
            }
        };
        for (int i = 0; i < 10; ++i)
            frame(0, 0.01);
        for (int i = 0; i < 3; ++i) {
            frame(peak, 0.01);
            frame(0, gap - 0.01);
        }
        QCOMPARE(fired, beats);
    }

    void barsKeepOneArrayPerCount()
    {
        VizSignal signal;
        signal.spectrum.fill(0.5f);
        const QList<float>& eight = signal.bars(8);
        const float afterOne = eight[0];
        QCOMPARE(afterOne, float(0.5 * 0.72 * 0.55));
        const QList<float>& seventyTwo = signal.bars(72);
        QCOMPARE(seventyTwo.size(), 72);
        // The 72 bars did not move the 8; a second call smooths the 8 again, in place.
        QCOMPARE(eight[0], afterOne);
        QCOMPARE(&signal.bars(8), &eight);
        QVERIFY(eight[0] > afterOne);
        QCOMPARE(seventyTwo[0], afterOne);
    }

    void stillStepAdvancesTheKick()
    {
        Frames still(seededVizRandom(7));
        Frames steady(seededVizRandom(7));
        for (int i = 0; i < 20; ++i) {
            still.signal.dt = 0;
            still.source.fill(still.signal, true);
            steady.signal.dt = 1.0 / 60;
            steady.source.fill(steady.signal, true);
        }
        // Neither analysed, so both read the same time: only the kick phase can differ.
        QCOMPARE(still.signal.spectrum, steady.signal.spectrum);
    }
};

LIRAFON_TEST_MAIN(TestVizSignal)
#include "tst_viz_signal.moc"
