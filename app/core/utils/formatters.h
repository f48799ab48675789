// Display texts for numbers, dates, durations and sizes, with Latin or Persian digits as the user
// chose. Pure functions: the digit and date choices are passed in.
#pragma once

#include <QString>

#include <chrono>

namespace lirafon {

// The units of cvFormatBytes, each after a space.
inline constexpr char kMegabytesUnit[] = " مگابایت";
inline constexpr char kGigabytesUnit[] = " گیگابایت";

// With `latin`, the text unchanged; otherwise every ASCII digit becomes the Persian digit of the
// same value (other characters, Persian digits included, stay as they are).
QString cvDigits(const QString& text, bool latin);

// The way back, for what the user types: Persian (U+06F0 to U+06F9) and Arabic-Indic (U+0660 to
// U+0669) digits become the ASCII digits of the same value, every other character stays as it is.
// The service reads codes and mobile numbers in ASCII digits only, whatever keyboard layout they
// were typed on.
QString latinDigits(const QString& text);

// The Jalali text the service sent, or with `gregorian` the ISO date-time as local year/MM/dd when
// it reads; then the digit rule.
QString cvFormatDate(const QString& jalali, const QString& iso, bool gregorian, bool latin);

// 999, 1.5K, 12.3K, 1M, 2.5B.
QString cvFormatCompact(qint64 count, bool latin);

// Whole minutes (not reduced to hours), then seconds: 3:05, 75:00.
QString cvFormatDuration(std::chrono::milliseconds duration, bool latin);

// mm:ss below an hour, h:mm:ss from an hour on: 05:07, 1:02:03.
QString cvFormatLongDuration(std::chrono::milliseconds duration, bool latin);

// Whole megabytes below a gibibyte, gigabytes with one decimal from there on.
QString cvFormatBytes(qint64 bytes, bool latin);

} // namespace lirafon
