// How far a scan of the music folders has come, and the answer of its permission step.
#pragma once

#include <QMetaType>
#include <QObject>

#include <algorithm>

namespace lirafon {

struct ScanProgress {
    Q_GADGET
    Q_PROPERTY(bool scanning MEMBER scanning)
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(int done MEMBER done)
    Q_PROPERTY(double value READ value)

public:
    bool scanning = false;
    // While searching, the audio files found so far; while indexing, the files to take up.
    int total = 0;
    // 0 while searching; while indexing, the files taken up so far.
    int done = 0;

    // The fraction for a progress bar, 0 to 1.
    double value() const { return total == 0 ? 0.0 : std::clamp(double(done) / total, 0.0, 1.0); }

    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;
};

// Reading folders needs no grant on the desktop.
enum class ScanPermission { notNeeded };

} // namespace lirafon

Q_DECLARE_METATYPE(lirafon::ScanProgress)
