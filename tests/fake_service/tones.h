// The catalog's tracks, heard rather than stored: an address below /media/audio/ (streams) or
// /media/download/ (downloads) that names no file of the media folders is a tone of its own, its
// pitch taken from a hash of its path, the same bytes on every run. WAV whatever the address's
// extension: players read the format from the bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace fake {

bool isToneAudio(const QString& mediaPath);
// The WAV of a path below /media/ ("audio/1021-0-high.mp3").
QByteArray toneAudio(const QString& mediaPath);

} // namespace fake
