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

} // namespace lirafon
