// A legal text's HTML as plain paragraphs: tags are dropped and only a fixed set of character
// references is decoded, so nothing of the markup is ever interpreted.
#pragma once

#include <QString>
#include <QStringList>

namespace lirafon {

// Without tags, with the known references decoded ("&amp;" last, so "&amp;lt;" ends as "&lt;"),
// trimmed.
QString htmlToText(const QString& html);
// Paragraph, heading, list and block ends start a new paragraph, list items begin with a bullet
// and line-break tags stay as line breaks; each paragraph is trimmed and empty ones are dropped.
QStringList htmlToParagraphs(const QString& html);

} // namespace lirafon
