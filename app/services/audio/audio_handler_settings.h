// What start-up and the preferences set on the audio handler, read by the parts that use them.
#pragma once

#include "playback_memory.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace lirafon {

// Answers a music file's path with the path of a picture of its cover, or "" when it has none.
using CoverLookup = std::function<QCoro::Task<QString>(QString path)>;

struct AudioHandlerSettings {
    bool trackHistory = true;        // sent with every play report
    bool duckOnInterruption = true;  // lower the volume rather than pause for another program
    bool resumePlayback = true;      // start a remembered track where it was left
    CoverLookup coverLookup;         // unset: entries of music files keep their covers
    std::shared_ptr<PlaybackMemory> memory; // unset: nothing is remembered
};

} // namespace lirafon
