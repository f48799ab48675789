// Music files made for a test: a second of silence per format by ffmpeg, with tags and a cover;
// the pictures ffmpeg cannot embed (WAV, WMA, Ogg Vorbis, Opus) are added with TagLib. Also file times
// set to the nanosecond, and a small tree of files by relative path.
#pragma once

#include "generated_video.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/fileref.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>

namespace lirafon::test {

struct TrackTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
};

// A small picture: ".jpg" or ".png" by the path's ending.
inline QByteArray writeCoverPicture(const QString& path, const QString& colour)
{
    if (!runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("color=c=%1:s=32x32").arg(colour), "-frames:v", "1", path}))
        throw std::runtime_error("ffmpeg made no picture");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline QStringList metadataArguments(const TrackTags& tags)
{
    QStringList arguments;
    const auto add = [&](const char* key, const QString& value) {
        if (!value.isNull())
            arguments << QStringLiteral("-metadata") << QStringLiteral("%1=%2").arg(QLatin1String(key), value);
    };
    add("title", tags.title);
    add("artist", tags.artist);
    add("album", tags.album);
    add("album_artist", tags.albumArtist);
    return arguments;
}

inline void embedWithTagLib(const QString& path, const QByteArray& picture)
{
    const QByteArray name = QFile::encodeName(path);
    const TagLib::ByteVector bytes(picture.constData(), unsigned(picture.size()));
    const auto xiphPicture = [&bytes] {
        auto* flacPicture = new TagLib::FLAC::Picture;
        flacPicture->setType(TagLib::FLAC::Picture::FrontCover);
        flacPicture->setMimeType("image/jpeg");
        flacPicture->setData(bytes);
        return flacPicture;
    };
    bool saved = false;
    if (path.endsWith(QStringLiteral(".wav"))) {
        TagLib::RIFF::WAV::File file(name.constData());
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setMimeType("image/jpeg");
        frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        frame->setPicture(bytes);
        // Tagged as such files usually are: in ID3v2 alone, beside the picture.
        file.ID3v2Tag()->setProperties(file.InfoTag()->properties());
        file.ID3v2Tag()->addFrame(frame);
        saved = file.save(TagLib::RIFF::WAV::File::ID3v2);
    } else if (path.endsWith(QStringLiteral(".wma"))) {
        TagLib::ASF::File file(name.constData());
        TagLib::ASF::Picture asfPicture;
        asfPicture.setMimeType("image/jpeg");
        asfPicture.setType(TagLib::ASF::Picture::FrontCover);
        asfPicture.setPicture(bytes);
        file.tag()->addAttribute("WM/Picture", TagLib::ASF::Attribute(asfPicture));
        saved = file.save();
    } else if (path.endsWith(QStringLiteral(".ogg"))) {
        TagLib::Ogg::Vorbis::File file(name.constData());
        file.tag()->addPicture(xiphPicture());
        saved = file.save();
    } else if (path.endsWith(QStringLiteral(".opus"))) {
        TagLib::Ogg::Opus::File file(name.constData());
        file.tag()->addPicture(xiphPicture());
        saved = file.save();
    }
    if (!saved)
        throw std::runtime_error("TagLib could not add the picture");
}

// A second of silence in the format of the path's ending, with the tags given (a null text is left
// out) and `picture` (a JPEG or PNG file) as its cover when one is given.
inline void writeTaggedAudio(const QString& path, const TrackTags& tags, const QString& picture = {})
{
    const QString format = QFileInfo(path).suffix();
    const bool opus = format == u"opus";
    QStringList arguments{"-f", "lavfi", "-t", "1", "-i", opus ? QStringLiteral("anullsrc=r=48000:cl=mono")
                                                                 : QStringLiteral("anullsrc=r=44100:cl=mono")};
    const bool ffmpegPicture = !picture.isEmpty() && (format == u"mp3" || format == u"flac" || format == u"m4a");
    if (ffmpegPicture)
        arguments << "-i" << picture << "-map" << "0:a" << "-map" << "1:v" << "-c:v" << "copy" << "-disposition:v" << "attached_pic";
    if (format == u"mp3")
        arguments << "-c:a" << "libmp3lame" << "-id3v2_version" << "3";
    else if (format == u"m4a" || format == u"aac")
        arguments << "-c:a" << "aac";
    else if (format == u"ogg")
        arguments << "-c:a" << "libvorbis";
    else if (format == u"opus")
        arguments << "-c:a" << "libopus";
    else if (format == u"wma")
        arguments << "-c:a" << "wmav2";
    if (format == u"aac" || format == u"wav")
        arguments << "-write_id3v2" << "1";
    if (!runFfmpeg(arguments + metadataArguments(tags) << path))
        throw std::runtime_error("ffmpeg made no " + format.toStdString());
    if (!picture.isEmpty() && !ffmpegPicture) {
        QFile file(picture);
        file.open(QIODevice::ReadOnly);
        embedWithTagLib(path, file.readAll());
    }
}

// Sets the file's modification time to the second and nanosecond given.
inline void setModified(const QString& path, qint64 seconds, long nanoseconds = 0)
{
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    if (utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        throw std::runtime_error("utimensat failed");
}

// Writes a file of the bytes given, making its folders.
inline void writeFileAt(const QString& path, const QByteArray& bytes = "not really music")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Gives a file new tags without changing its modification time.
inline void retagKeepingTime(const QString& path, const QString& title)
{
    const QFileInfo before(path);
    const qint64 millis = before.lastModified().toMSecsSinceEpoch();
    {
        TagLib::FileRef file(QFile::encodeName(path).constData());
        file.tag()->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
        file.save();
    }
    setModified(path, millis / 1000, long(millis % 1000) * 1000000);
}

} // namespace lirafon::test
