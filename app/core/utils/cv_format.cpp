/*
 * Passes calls from QML to the free formatting functions, holding no state of its own.
 */
#include "cv_format.h"

#include "formatters.h"
#include "plain_text.h"

namespace lirafon {

QString CvFormat::digits(const QString& text, bool latin)
{
    return cvDigits(text, latin);
}

QString CvFormat::date(const QString& jalali, const QString& iso, bool gregorian, bool latin)
{
    return cvFormatDate(jalali, iso, gregorian, latin);
}

QString CvFormat::compact(qint64 count, bool latin)
{
    return cvFormatCompact(count, latin);
}

QString CvFormat::duration(qint64 milliseconds, bool latin)
{
    // QML hands over a plain number, which becomes a chrono duration here.
    return cvFormatDuration(std::chrono::milliseconds(milliseconds), latin);
}

QString CvFormat::longDuration(qint64 milliseconds, bool latin)
{
    return cvFormatLongDuration(std::chrono::milliseconds(milliseconds), latin);
}

QString CvFormat::bytes(qint64 bytes, bool latin)
{
    return cvFormatBytes(bytes, latin);
}

QString CvFormat::plainText(const QString& html)
{
    // The namespace is needed: unqualified, the name would find this method and call it without
    // end.
    return lirafon::plainText(html);
}

} // namespace lirafon
