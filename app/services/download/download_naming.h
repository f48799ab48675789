// The names a download gets: a file name that is stable for a track and its address and safe on
// every file system, and the name shown while it downloads.
#pragma once

#include <QString>

namespace lirafon::download_naming {

// The longest name of one file or folder that common file systems take, in bytes of UTF-8.
inline constexpr qsizetype kMaxFileNameBytes = 255;
// The most bytes the client adds to a finished file's name while it works on it: ".part" while it
// downloads, and the hidden name of a copy across file systems (see download_placement).
inline constexpr qsizetype kMaxWorkingBytes = 41;

// "Title - Singer-<6 hex digits of the SHA-1 of post:index:url><extension>", or the 40 digits
// and the extension when nothing of the name is left. With every name the client gives it while
// it works on the file, it fits kMaxFileNameBytes.
QString fileName(qint64 postId, qint64 trackIndex, const QString& url, const QString& title, const QString& singer);
// The text as a name a file system takes and shows as written: what cannot be encoded replaced,
// without the characters file systems refuse, direction controls, leading dots and trailing dots
// and spaces, with its spaces collapsed, at most 80 UTF-16 units and few enough bytes to take the
// client's additions, cut between user-perceived characters, and never a name Windows reserves
// for a device.
QString safeFileName(const QString& text);
// The audio extension that the address's path ends with, ".mp3" when none.
QString extension(const QString& url);
// "Title — Singer", the title alone, or "آهنگ" without a title; in valid text.
QString displayName(const QString& title, const QString& singer);

} // namespace lirafon::download_naming
