#pragma once

#include <QString>

namespace lirafon {

// A name set into a sentence, isolated from it (U+2068 … U+2069): a Latin device or playlist name
// inside a Persian sentence neither takes the sentence's direction nor moves its punctuation.
inline QString bidiIsolated(const QString& name)
{
    return QChar(0x2068) + name + QChar(0x2069);
}

} // namespace lirafon
