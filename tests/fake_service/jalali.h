// Display dates in the Jalali calendar with Persian digits, as the service writes its
// "date_jalali" fields: "۱۴۰۳/۰۸/۱۲", or with the time, "۱۴۰۳/۰۸/۱۲ ۱۴:۳۰".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace fake {

QString jalaliDate(const QDate& date);
// In Tehran's time (+03:30).
QString jalaliDateTime(const QDateTime& moment);

} // namespace fake
