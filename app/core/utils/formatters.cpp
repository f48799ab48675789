/*
 * Turns numbers, dates, durations and sizes into display text. Each cvFormat function first builds
 * its text with ASCII digits and passes it through cvDigits last, so the digit choice is applied
 * in one place. latinDigits goes the opposite way for typed text.
 */
#include "formatters.h"

#include <QDateTime>

#include <cmath>

namespace lirafon {

namespace {

constexpr char16_t kPersianZero = u'\u06F0';
constexpr char16_t kArabicIndicZero = u'\u0660';
constexpr qint64 kMebibyte = qint64(1) << 20;
constexpr qint64 kGibibyte = qint64(1) << 30;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// One decimal, without a trailing ".0", then the unit letter.
QString scaled(double value, QChar unit)
{
    // 12345 counted in thousands is 12.345 and gives "12.3"; 1000000 in millions gives "1.0", cut
    // to "1".
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + unit;
}

} // namespace

QString cvDigits(const QString& text, bool latin)
{
    if (latin)
        return text;
    QString result = text;
    for (QChar& unit : result) {
        const char16_t code = unit.unicode();
        if (code >= u'0' && code <= u'9')
            unit = QChar(char16_t(kPersianZero + (code - u'0')));
    }
    return result;
}

QString latinDigits(const QString& text)
{
    QString result = text;
    for (QChar& unit : result) {
        const char16_t code = unit.unicode();
        // The code was read before the loop, so a replaced digit is not tested again: U+06F5 minus
        // U+06F0 is 5, giving '5'.
        for (const char16_t zero : {kPersianZero, kArabicIndicZero}) {
            if (code >= zero && code <= zero + 9)
                unit = QChar(char16_t(u'0' + (code - zero)));
        }
    }
    return result;
}

QString cvFormatDate(const QString& jalali, const QString& iso, bool gregorian, bool latin)
{
    QString text = jalali;
    // An empty or unreadable ISO text leaves the Jalali text in place.
    if (gregorian && !iso.isEmpty()) {
        const QDateTime instant = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
        if (instant.isValid()) {
            // The local day can differ from the written one: 22:00 UTC on the 19th is already the
            // 20th at UTC+03:30.
            const QDate day = instant.toLocalTime().date();
            text = QStringLiteral("%1/%2/%3").arg(day.year()).arg(twoDigits(day.month()), twoDigits(day.day()));
        }
    }
    return cvDigits(text, latin);
}

QString cvFormatCompact(qint64 count, bool latin)
{
    QString text;
    // Tested from the largest unit down; counts below a thousand, negative ones included, are
    // written out in full.
    if (count >= 1'000'000'000)
        text = scaled(double(count) / 1e9, QLatin1Char('B'));
    else if (count >= 1'000'000)
        text = scaled(double(count) / 1e6, QLatin1Char('M'));
    else if (count < 1'000)
        text = QString::number(count);
    else
        text = scaled(double(count) / 1e3, QLatin1Char('K'));
    return cvDigits(text, latin);
}

QString cvFormatDuration(std::chrono::milliseconds duration, bool latin)
{
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    // Part seconds are dropped, not rounded: 185900 ms is 185 whole seconds, which gives 3:05.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count() % 60;
    return cvDigits(QStringLiteral("%1:%2").arg(minutes).arg(twoDigits(seconds)), latin);
}

QString cvFormatLongDuration(std::chrono::milliseconds duration, bool latin)
{
    const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count() % 60;
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count() % 60;
    // The hour is not padded, while minutes and seconds are: 3723 seconds give 1:02:03.
    const QString text = hours < 1 ? QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(seconds))
                                   : QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), twoDigits(seconds));
    return cvDigits(text, latin);
}

QString cvFormatBytes(qint64 bytes, bool latin)
{
    // Megabytes are rounded to the nearest whole, so 1572864 bytes (1.5) show as 2. Gigabytes keep
    // their decimal even when it is zero: exactly one gibibyte shows as 1.0.
    const QString text = bytes < kGibibyte
                             ? QString::number(std::llround(double(bytes) / double(kMebibyte))) + QString::fromUtf8(kMegabytesUnit)
                             : QString::number(double(bytes) / double(kGibibyte), 'f', 1) + QString::fromUtf8(kGigabytesUnit);
    return cvDigits(text, latin);
}

} // namespace lirafon
