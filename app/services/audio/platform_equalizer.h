// The equalizer of a platform whose audio back-end offers one. The desktop's back-end has none, so
// the handler gets one only where such a back-end exists; tests give their own.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantMap>

namespace lirafon {

struct EqualizerBand {
    int index = 0;
    double centerHz = 0;
};

struct EqualizerParameters {
    double minDecibels = 0;
    double maxDecibels = 0;
    QList<EqualizerBand> bands; // in the equalizer's order

    // { minDecibels, maxDecibels, bands: [{ index, centerHz }] }
    QVariantMap qmlValue() const;
};

class PlatformEqualizer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QCoro::Task<> setEnabled(bool enabled) = 0;
    virtual QCoro::Task<EqualizerParameters> parameters() = 0;
    virtual QCoro::Task<> setBandGain(int band, double decibels) = 0;
    // The band's gain as the platform has it now.
    virtual double bandGain(int band) const = 0;

signals:
    void bandGainChanged(int band, double decibels);
};

} // namespace lirafon
