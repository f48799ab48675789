// What kind of media a file name announces, by its extension: the music files the device-music
// index takes in and the player may open from a music folder, and the video files it leaves out.
#pragma once

#include <QString>

namespace lirafon {

// The text from the last "." of the path, lower-cased; "" when there is none.
QString mediaExtension(const QString& path);
// ".mp3", ".flac", ".m4a", ".aac", ".wav", ".ogg", ".opus", ".wma".
bool isAudioPath(const QString& path);
// ".mp4", ".mkv", ".avi", ".mov", ".webm", ".m4v", ".3gp".
bool isVideoPath(const QString& path);

} // namespace lirafon
