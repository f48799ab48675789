// Local paths as text that leads back to the file. A file name on this system is bytes, most often
// UTF-8 but not always (a name copied from an old archive, say): such a name's stray bytes are
// kept as characters of their own, from the last private-use block of Unicode, so that the text
// can be stored, compared and handed back to the system byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

namespace lirafon {

// The text of a path's bytes; exact for every byte sequence.
QString pathText(const QByteArray& bytes);
// The bytes of a path's text: the inverse of pathText.
QByteArray pathBytes(const QString& text);
// The text as a person reads it: each kept byte as the replacement character.
QString shownPathText(const QString& text);

} // namespace lirafon
