// Fontconfig reads its configuration and the system's font caches the first time any font is
// looked up, which on the UI thread costs about as much as loading the application library. Begun
// on a thread of its own at engine start, that reading overlaps the library's loading and the
// view's creation; fontconfig keeps the one configuration whichever thread made it.
#pragma once

#include <thread>

namespace lirafon {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace lirafon
