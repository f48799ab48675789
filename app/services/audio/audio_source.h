// What the audio player plays: a file of this computer or one network address.
#pragma once

#include <QString>
#include <QUrl>

namespace lirafon {

struct AudioSource {
    enum class Kind { file, network };

    Kind kind = Kind::file;
    QString location; // the file's absolute path, or the address

    static AudioSource file(QString path) { return {Kind::file, std::move(path)}; }
    static AudioSource network(const QUrl& url) { return {Kind::network, url.toString(QUrl::FullyEncoded)}; }

    friend bool operator==(const AudioSource&, const AudioSource&) = default;
};

// Whether the media back-end may open the source: an http or https address with a host and no
// user name, a file below the folders the client reads, or a music file below a music folder. Every other address (another scheme, a file: URL, a
// relative or foreign path, a network share) would let a service's answer reach into the user's
// files or into the back-end's special protocols, and is refused.
bool mayOpen(const AudioSource& source);

} // namespace lirafon
