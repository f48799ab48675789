/*
 * Opens one audio file read-only through TagLib and passes what it finds to the caller's callback,
 * one call per value: text first, then the length, then a picture. Text comes through TagLib's
 * common tag interface, while the picture needs a lookup per file type, since each format stores
 * it differently. Values that are missing are not sent at all. The bytes belong to objects local
 * to this code, so a callback must copy what it wants to keep before it returns.
 */
#include "tag_module_api.h"

#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <optional>

namespace {

// TagLib reports every odd file on stderr; an index of a music collection meets many.
class SilentListener : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

// Takes the first APIC frame that TagLib parsed as a picture, whatever kind of picture it says it
// is. A null tag, as for an MP3 without ID3v2, gives none.
std::optional<TagLib::ByteVector> id3v2Picture(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return std::nullopt;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        // The frame list holds base-class pointers, and a frame kept as another type makes the
        // cast null, so the next one is tried.
        if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            return picture->picture();
    }
    return std::nullopt;
}

std::optional<TagLib::ByteVector> xiphPicture(TagLib::Ogg::XiphComment* comment)
{
    if (!comment || comment->pictureList().isEmpty())
        return std::nullopt;
    return comment->pictureList().front()->data();
}

// Tries each supported file type in turn by cast. A type not listed here gives no picture, though
// its text and length are still sent.
std::optional<TagLib::ByteVector> firstPicture(TagLib::File* file)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return id3v2Picture(mpeg->ID3v2Tag());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return id3v2Picture(wav->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // Native FLAC has picture blocks of its own, and they go before a picture inside the Xiph
        // comment, which is looked at just when there are no blocks.
        if (!flac->pictureList().isEmpty())
            return flac->pictureList().front()->data();
        return xiphPicture(flac->xiphComment());
    }
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (!mp4->tag() || !mp4->tag()->contains("covr"))
            return std::nullopt;
        const TagLib::MP4::CoverArtList covers = mp4->tag()->item("covr").toCoverArtList();
        if (covers.isEmpty())
            return std::nullopt;
        return covers.front().data();
    }
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return xiphPicture(vorbis->tag());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return xiphPicture(opus->tag());
    if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        if (!asf->tag())
            return std::nullopt;
        const TagLib::ASF::AttributeList pictures = asf->tag()->attribute("WM/Picture");
        if (pictures.isEmpty())
            return std::nullopt;
        return pictures.front().toPicture().picture();
    }
    return std::nullopt;
}

// Converts to UTF-8 and sends the byte count, not the character count: "é" goes out with size 2.
// An empty value is skipped, so the caller's field stays as it was.
void sendText(void* context, LirafonTagSink sink, int field, const TagLib::String& value)
{
    if (value.isEmpty())
        return;
    const TagLib::ByteVector text = value.data(TagLib::String::UTF8);
    sink(context, field, text.data(), text.size());
}

} // namespace

extern "C" __attribute__((visibility("default"))) int lirafon_read_tags(const char* path, void* context, LirafonTagSink sink)
{
    // TagLib keeps the bare pointer, so the listener has to outlive this call; hence the static.
    static SilentListener silent;
    TagLib::setDebugListener(&silent);
    // No C++ exception may leave through the C entry, so one thrown here becomes 2, while an
    // unopened or unrecognised file gives 1.
    try {
        // Read-only: a file opened for writing tells watchers it was written when it is closed.
        TagLib::FileStream stream(path, true);
        if (!stream.isOpen())
            return 1;
        // The stream is declared before the reference that reads from it, and so is destroyed
        // after it.
        TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
        if (ref.isNull() || !ref.file()->isValid())
            return 1;
        // The file's tags together, where a format has several (ID3v1 and ID3v2, RIFF INFO and
        // ID3v2): a title missing from one is taken from another.
        if (const TagLib::Tag* tag = ref.tag()) {
            sendText(context, sink, LIRAFON_TAG_TITLE, tag->title());
            sendText(context, sink, LIRAFON_TAG_ARTIST, tag->artist());
            sendText(context, sink, LIRAFON_TAG_ALBUM, tag->album());
        }
        const TagLib::PropertyMap properties = ref.file()->properties();
        // A property holds a list of values; the first is sent, and an empty list is treated like
        // a missing key.
        if (const auto albumArtist = properties.find("ALBUMARTIST"); albumArtist != properties.end() && !albumArtist->second.isEmpty())
            sendText(context, sink, LIRAFON_TAG_ALBUM_ARTIST, albumArtist->second.front());
        // The size argument carries the number itself: a track of 185 seconds is sent as null
        // bytes with size 185.
        if (ref.audioProperties())
            sink(context, LIRAFON_TAG_SECONDS, nullptr, ref.audioProperties()->lengthInSeconds());
        if (const std::optional<TagLib::ByteVector> picture = firstPicture(ref.file()); picture && !picture->isEmpty())
            sink(context, LIRAFON_TAG_PICTURE, picture->data(), picture->size());
        return 0;
    } catch (...) {
        return 2;
    }
}
