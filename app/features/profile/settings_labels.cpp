/*
 * Turns raw setting values into the texts of the settings rows, joining formatted numbers to their
 * units. In the two download settings zero means no limit and gets words of its own instead of a
 * number.
 */
#include "settings_labels.h"

#include "settings_texts.h"

#include "core/platform/app_version.h"
#include "core/utils/cv_format.h"

#include <cmath>

namespace lirafon {

using namespace settings_texts;

QString SettingsLabels::textScale(double scale)
{
    if (scale == 1.0)
        return QString::fromUtf8(kNormalTextScale);
    // Rounded because a product can fall just short: 1.15 * 100 gives 114.99… in binary, which
    // truncation would show as 114.
    return QString::number(std::lround(scale * 100)) + QString::fromUtf8(kPercentSign);
}

QString SettingsLabels::speed(double speed)
{
    const bool whole = speed == std::floor(speed);
    return QString::number(speed, 'f', whole ? 1 : 2) + QString::fromUtf8(kTimesSign);
}

QString SettingsLabels::storageCap(int gigabytes, bool latin)
{
    if (gigabytes == 0)
        return QString::fromUtf8(kNoCap);
    return CvFormat::digits(QString::number(gigabytes), latin) + QString::fromUtf8(kGigabytesSuffix);
}

QString SettingsLabels::storageCapNote(int gigabytes)
{
    return QString::fromUtf8(gigabytes != 0 ? kCapNote : kNoCapNote);
}

QString SettingsLabels::autoDelete(int days, bool latin)
{
    if (days == 0)
        return QString::fromUtf8(kOff);
    return CvFormat::digits(QString::number(days), latin) + QString::fromUtf8(kDaysSuffix);
}

QString SettingsLabels::autoDeleteNote(int days, bool latin)
{
    if (days == 0)
        return QString::fromUtf8(kNoAutoDeleteNote);
    // The number goes in first, then the digits of the finished sentence are converted.
    return CvFormat::digits(QString::fromUtf8(kAutoDeleteNote).arg(days), latin);
}

QString SettingsLabels::version(const QString& version, const QString& build)
{
    if (version.isEmpty())
        return QString::fromUtf8(kUnknownVersion);
    // Both values are filled in by one call, so a percent mark inside the version is not taken for
    // a placeholder.
    return build.isEmpty() ? version : QStringLiteral("%1 (%2)").arg(version, build);
}

QString SettingsLabels::shownVersion()
{
    return version(appVersion(), appBuildNumber());
}

} // namespace lirafon
