/*
 * Sorts paths into audio and video by comparing their lower-cased extension with fixed lists; the
 * files themselves are not opened.
 */
#include "media_files.h"

#include <array>
#include <algorithm>

namespace lirafon {

namespace {

// The size is a template parameter because the two lists differ in length. Entries must be
// lower-case and start with the dot, since they are compared exactly with what mediaExtension()
// returns.
template<std::size_t N>
bool hasExtension(const QString& path, const std::array<QLatin1String, N>& extensions)
{
    const QString extension = mediaExtension(path);
    return !extension.isEmpty()
        && std::any_of(extensions.cbegin(), extensions.cend(), [&extension](QLatin1String known) { return extension == known; });
}

} // namespace

QString mediaExtension(const QString& path)
{
    // The dot stays in the result: "Song.FLAC" gives ".flac". A path without a dot gives "", which
    // hasExtension() rejects.
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot).toLower();
}

bool isAudioPath(const QString& path)
{
    static constexpr std::array extensions{QLatin1String(".mp3"), QLatin1String(".flac"), QLatin1String(".m4a"),
                                           QLatin1String(".aac"), QLatin1String(".wav"), QLatin1String(".ogg"),
                                           QLatin1String(".opus"), QLatin1String(".wma")};
    return hasExtension(path, extensions);
}

bool isVideoPath(const QString& path)
{
    static constexpr std::array extensions{QLatin1String(".mp4"), QLatin1String(".mkv"), QLatin1String(".avi"),
                                           QLatin1String(".mov"), QLatin1String(".webm"), QLatin1String(".m4v"),
                                           QLatin1String(".3gp")};
    return hasExtension(path, extensions);
}

} // namespace lirafon
