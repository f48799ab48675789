#include "latin_digits_validator.h"

#include "core/utils/formatters.h"

#include <algorithm>

namespace lirafon {

// Each digit is replaced by one character, so the cursor stays where it was.
QValidator::State LatinDigitsValidator::validate(QString& input, int& /*position*/) const
{
    input = latinDigits(input);
    const auto isDigit = [](QChar unit) { return unit >= u'0' && unit <= u'9'; };
    if (m_digitsOnly && !std::all_of(input.cbegin(), input.cend(), isDigit))
        return Invalid;
    return Acceptable;
}

} // namespace lirafon
