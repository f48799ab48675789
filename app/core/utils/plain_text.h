#pragma once

#include <QString>

namespace lirafon {

// The HTML of a service text (a description, a comment) as one line of plain text: line breaks
// and block ends become spaces, tags go, the common entities and numeric character references are
// decoded, and white space is collapsed. The result may hold "<" or "&" decoded from entities, so
// it must be shown as plain text (Text.PlainText), never as rich or styled text.
QString plainText(const QString& html);

// The HTML of a service text as plain text that keeps its lines: a line break tag is a line break,
// a paragraph that follows another starts after an empty line, other tags go, the common entities
// are decoded, and the ends are trimmed. Shown as plain text only, like plainText's result.
QString plainTextKeepingLines(const QString& html);

} // namespace lirafon
