// The tags and first embedded picture of a music file, read by the tag-reading module, which is
// opened at the first read.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace lirafon {

struct AudioTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    std::optional<int> seconds;
    // Left out when larger than kMaxEmbeddedPictureBytes.
    std::optional<QByteArray> picture;
};

// The file could not be read, or the module could not be opened.
class TagReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Safe to call from several threads at once; throws TagReadError.
AudioTags readAudioTags(const QString& path);

} // namespace lirafon
