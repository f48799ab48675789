#include "avatar_file.h"

#include <QFile>
#include <QFileInfo>

namespace lirafon {

namespace {

bool isPicture(const QByteArray& bytes)
{
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    if (bytes.startsWith(jpeg) || bytes.startsWith(png))
        return true;
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

} // namespace

AvatarFile readAvatarFile(const QString& path, qint64 largestBytes)
{
    // A link is read as what it leads to, and that must be an ordinary file: never a device, a
    // pipe or a folder, whatever the chosen name says.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(real);
    if (real.isEmpty() || !target.isFile())
        return {};
    if (target.size() > largestBytes)
        return {AvatarFile::Problem::TooLarge, {}};
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The size seen above may have changed since: what was read is what counts.
    QByteArray bytes = file.read(largestBytes + 1);
    if (bytes.size() > largestBytes)
        return {AvatarFile::Problem::TooLarge, {}};
    if (!isPicture(bytes))
        return {};
    return {AvatarFile::Problem::None, std::move(bytes)};
}

} // namespace lirafon
