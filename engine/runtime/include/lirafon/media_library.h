// The media back-end's native library (libmpv), opened at run time on its first use rather than
// with the program, so that start-up and an idle client do not pay for it and its FFmpeg
// libraries. The media plug-in and the application's audio player both reach it here, so the
// process opens it once.
#pragma once

#include <QFunctionPointer>

namespace lirafon::media_library {

// The address of one of libmpv's exported functions, or null when the library cannot be opened
// or does not export it. The library stays loaded until the process ends.
QFunctionPointer resolve(const char* symbol);

} // namespace lirafon::media_library
