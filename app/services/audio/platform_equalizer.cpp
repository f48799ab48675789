/*
 * Turns an equalizer's decibel range and its bands into nested maps and lists that QML can read,
 * keeping the bands in their stored order.
 */
#include "platform_equalizer.h"

#include <QVariantList>

namespace lirafon {

QVariantMap EqualizerParameters::qmlValue() const
{
    QVariantList shownBands;
    for (const EqualizerBand& band : bands)
        shownBands.append(QVariantMap{{QStringLiteral("index"), band.index}, {QStringLiteral("centerHz"), band.centerHz}});
    return {{QStringLiteral("minDecibels"), minDecibels},
            {QStringLiteral("maxDecibels"), maxDecibels},
            {QStringLiteral("bands"), shownBands}};
}

} // namespace lirafon
