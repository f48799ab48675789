// What an index row keeps of a music file's embedded picture: enough for the covers the client
// draws, never the whole of an oversized one, so that neither a scan's memory nor the database
// grows with what a file happens to carry.
#pragma once

#include <QByteArray>

#include <optional>

namespace lirafon {

// Pictures larger than this are not even copied out of the tag reader: no cover needs them, and
// decoding one would cost more than the file's whole index row is worth.
inline constexpr qsizetype kMaxEmbeddedPictureBytes = 8 * 1024 * 1024;
// The longest side kept; the largest cover the client draws is well below it.
inline constexpr int kMaxCoverSide = 1024;
// Pictures within both bounds are kept byte for byte, which is what almost every real cover is.
inline constexpr qsizetype kMaxKeptPictureBytes = 300 * 1024;

// The picture as stored: itself when small, otherwise scaled down to kMaxCoverSide and stored as a
// JPEG; none when it cannot be decoded.
std::optional<QByteArray> storedCover(const QByteArray& picture);

} // namespace lirafon
