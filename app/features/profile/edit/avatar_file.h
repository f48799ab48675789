// The profile picture as it leaves the listener's disk: the chosen file is resolved to what it
// really is, opened once and read once (never more than the limit and a byte), and only a regular,
// non-empty JPEG, PNG or WebP picture within the limit is handed on. The type is told by the bytes,
// not by the name, so a link or a renamed file cannot send something else to the service.
#pragma once

#include <QByteArray>
#include <QString>

namespace lirafon {

struct AvatarFile {
    enum class Problem { None, TooLarge, NotAPicture };
    Problem problem = Problem::NotAPicture;
    QByteArray bytes;
};

AvatarFile readAvatarFile(const QString& path, qint64 largestBytes);

} // namespace lirafon
