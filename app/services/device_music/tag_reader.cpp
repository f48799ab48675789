/*
 * Fills an AudioTags from a file by calling a function looked up at run time in a separate
 * library. The library is found and loaded on the first read, and the function pointer is kept for
 * later ones. Each read passes the address of its own result as the context, and takeField fills
 * that result one field at a time.
 */
#include "tag_reader.h"

#include "stored_cover.h"

#include "tag_module/tag_module_api.h"

#include "core/platform/path_text.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace lirafon {

namespace {

// The module lies beside the application library that holds this code.
QString tagModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&readAudioTags), &info) == 0 || !info.dli_fname)
        return {};
    // No prefix or suffix is given, as QLibrary tries the platform's own: a library in /opt/app
    // leads to "/opt/app/lirafon_tags".
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/lirafon_tags");
}

LirafonReadTags tagModule()
{
    // Threads that arrive during the first lookup wait for it. A failure is remembered too: the
    // pointer stays null and later reads throw without trying again.
    static const LirafonReadTags read = []() -> LirafonReadTags {
        const QString path = tagModulePath();
        if (path.isEmpty())
            return nullptr;
        // Kept for the life of the process: scans on other threads may be reading through it.
        auto* module = new QLibrary(path);
        module->setLoadHints(QLibrary::PreventUnloadHint);
        return reinterpret_cast<LirafonReadTags>(module->resolve(LIRAFON_READ_TAGS_SYMBOL));
    }();
    return read;
}

void takeField(void* context, int field, const char* bytes, long long size)
{
    auto& tags = *static_cast<AudioTags*>(context);
    // Called just by the text cases, as the length arrives with null bytes.
    const auto text = [&] { return QString::fromUtf8(bytes, qsizetype(size)); };
    switch (field) {
    case LIRAFON_TAG_TITLE:
        tags.title = text();
        break;
    case LIRAFON_TAG_ARTIST:
        tags.artist = text();
        break;
    case LIRAFON_TAG_ALBUM:
        tags.album = text();
        break;
    case LIRAFON_TAG_ALBUM_ARTIST:
        tags.albumArtist = text();
        break;
    case LIRAFON_TAG_PICTURE:
        // Exactly 8,388,608 bytes is still copied; one byte more leaves the picture unset, and the
        // other tags are kept.
        if (size <= kMaxEmbeddedPictureBytes)
            tags.picture = QByteArray(bytes, qsizetype(size));
        break;
    case LIRAFON_TAG_SECONDS:
        tags.seconds = int(size);
        break;
    default:
        break;
    }
}

} // namespace

AudioTags readAudioTags(const QString& path)
{
    const LirafonReadTags read = tagModule();
    if (!read)
        throw TagReadError("the tag-reading module cannot be opened");
    AudioTags tags;
    if (read(pathBytes(path).constData(), &tags, &takeField) != 0)
        throw TagReadError("the file's tags cannot be read");
    return tags;
}

} // namespace lirafon
