// The names a download gets: a file name that is stable for a track and its address and safe on
// every file system, and the name shown while it downloads.
#pragma once

#include <QString>

namespace lirafon::download_naming {

// "Title - Singer-<6 hex digits of the SHA-1 of post:index:url><extension>", or the 40 digits
// and the extension when nothing of the name is left.
QString fileName(qint64 postId, qint64 trackIndex, const QString& url, const QString& title, const QString& singer);
// The text without the characters file systems refuse, with its spaces collapsed, without
// trailing dots and at most 80 UTF-16 units long.
QString safeFileName(const QString& text);
// The audio extension that the address's path ends with, ".mp3" when none.
QString extension(const QString& url);
// "Title — Singer", the title alone, or "آهنگ" without a title.
QString displayName(const QString& title, const QString& singer);

} // namespace lirafon::download_naming
