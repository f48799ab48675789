/*
 * Turns Gregorian dates into Jalali text with Persian digits. jalaliDate has fromGregorian count
 * days and split them into year, month and day; jalaliDateTime first shifts the moment to Tehran's
 * offset, where the date may differ.
 */
#include "jalali.h"

namespace fake {

namespace {

struct JalaliDay {
    int year;
    int month;
    int day;
};

JalaliDay fromGregorian(int gy, int gm, int gd)
{
    static constexpr int daysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy2 = gm > 2 ? gy + 1 : gy;
    // gy2 lets this year's leap day count only from March on. For 2 November 2024 days is 1095224:
    // 90 cycles of 12053 and 7 of 1461 give year 1403 with 227 left, which is month 8, day 12.
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + daysBeforeMonth[gm - 1];
    int jy = -1595 + 33 * int(days / 12053);
    days %= 12053;
    jy += 4 * int(days / 1461);
    days %= 1461;
    // The first year of a 1461-day group has 366 days, so 365 still falls in it.
    if (days > 365) {
        jy += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    if (days < 186)
        return {jy, 1 + int(days / 31), 1 + int(days % 31)};
    return {jy, 7 + int((days - 186) / 30), 1 + int((days - 186) % 30)};
}

QString persianDigits(QString text)
{
    for (QChar& character : text) {
        if (character >= u'0' && character <= u'9')
            character = QChar(0x06F0 + (character.unicode() - u'0'));
    }
    return text;
}

} // namespace

QString jalaliDate(const QDate& date)
{
    const JalaliDay day = fromGregorian(date.year(), date.month(), date.day());
    return persianDigits(QStringLiteral("%1/%2/%3")
                             .arg(day.year)
                             .arg(day.month, 2, 10, QLatin1Char('0'))
                             .arg(day.day, 2, 10, QLatin1Char('0')));
}

QString jalaliDateTime(const QDateTime& moment)
{
    // Tehran keeps +03:30 all year.
    const QDateTime tehran = moment.toOffsetFromUtc(3 * 3600 + 30 * 60);
    return jalaliDate(tehran.date()) + u' ' + persianDigits(tehran.time().toString(QStringLiteral("HH:mm")));
}

} // namespace fake
