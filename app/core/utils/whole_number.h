#pragma once

#include <QtGlobal>

#include <cmath>
#include <optional>

namespace lirafon {

// A JSON number (always a double) as an integer, when it is a whole number that an integer holds
// exactly; none otherwise.
inline std::optional<qint64> wholeNumber(double number)
{
    constexpr double kLargestExact = 9007199254740992.0; // 2^53
    if (std::trunc(number) != number || std::abs(number) > kLargestExact)
        return std::nullopt;
    return qint64(number);
}

// A JSON number's integer part (truncated toward zero), when an integer holds it; none for a value
// beyond the 64-bit range, which no conversion may be asked to make.
inline std::optional<qint64> integerPart(double number)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!(number >= -kLimit && number < kLimit))
        return std::nullopt;
    return qint64(std::trunc(number));
}

} // namespace lirafon
