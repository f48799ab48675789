#pragma once

#include <QString>

namespace lirafon {

// The first user-perceived character of the text (a whole grapheme cluster, so a letter with its
// marks or an emoji of several code points stays whole); "" for an empty text.
QString firstGrapheme(const QString& text);

} // namespace lirafon
