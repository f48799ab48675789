// A platform equalizer for the tests: five bands from 60 Hz to 14 kHz between -15 and 15 dB. It
// remembers what it was told, can refuse band gains, and can fail to give its parameters.
#pragma once

#include "services/audio/platform_equalizer.h"

#include <QHash>
#include <QList>

#include <stdexcept>

namespace lirafon::test {

class TestEqualizer : public PlatformEqualizer {
public:
    bool enabled = false;
    bool refusesBands = false;
    bool failsParameters = false;
    QList<QPair<int, double>> bandCalls;

    QCoro::Task<> setEnabled(bool on) override
    {
        enabled = on;
        co_return;
    }

    QCoro::Task<EqualizerParameters> parameters() override
    {
        if (failsParameters)
            throw std::runtime_error("no equalizer");
        EqualizerParameters parameters{-15, 15, {}};
        const QList<double> centres{60, 230, 910, 3600, 14000};
        for (int band = 0; band < centres.size(); ++band)
            parameters.bands.append({band, centres[band]});
        co_return parameters;
    }

    QCoro::Task<> setBandGain(int band, double decibels) override
    {
        bandCalls.append({band, decibels});
        if (refusesBands)
            throw std::runtime_error("refused");
        m_gains.insert(band, decibels);
        emit bandGainChanged(band, decibels);
        co_return;
    }

    double bandGain(int band) const override { return m_gains.value(band, 0.0); }

private:
    QHash<int, double> m_gains;
};

} // namespace lirafon::test
