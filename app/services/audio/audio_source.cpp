#include "audio_source.h"

#include "core/platform/client_files.h"
#include "core/platform/web_links.h"

#include <QDir>
#include <QRegularExpression>

namespace lirafon {

namespace {

// The back-end reads a leading "name:" as a protocol ("file:", "lavfi:", "edl:"); a drive letter
// is one character and is not one.
bool startsWithProtocol(const QString& location)
{
    static const QRegularExpression protocol(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return protocol.match(location).hasMatch();
}

} // namespace

bool mayOpen(const AudioSource& source)
{
    if (source.kind == AudioSource::Kind::network)
        return isMediaAddress(source.location);
    return QDir::isAbsolutePath(source.location) && !startsWithProtocol(source.location)
        && (ClientFiles::instance().isClientFile(source.location) || ClientFiles::instance().isMusicFile(source.location));
}

} // namespace lirafon
