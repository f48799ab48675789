// The plain C entry of the tag-reading module, which the client opens at its first scan so that
// TagLib is loaded only by those who index music. Nothing but bytes crosses it: the module hands
// each value it found to the caller's sink and owns none of the caller's memory.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum LirafonTagField {
    LIRAFON_TAG_TITLE = 0,        // UTF-8
    LIRAFON_TAG_ARTIST = 1,       // UTF-8
    LIRAFON_TAG_ALBUM = 2,        // UTF-8
    LIRAFON_TAG_ALBUM_ARTIST = 3, // UTF-8
    LIRAFON_TAG_PICTURE = 4,      // the first embedded picture's bytes
    LIRAFON_TAG_SECONDS = 5       // no bytes; the length in whole seconds as the size
};

typedef void (*LirafonTagSink)(void* context, int field, const char* bytes, long long size);

// Reads the file at the given (file-system encoded) path; 0 when it could be read, else non-zero
// and nothing was handed to the sink.
typedef int (*LirafonReadTags)(const char* path, void* context, LirafonTagSink sink);

#define LIRAFON_READ_TAGS_SYMBOL "lirafon_read_tags"

#ifdef __cplusplus
}
#endif
