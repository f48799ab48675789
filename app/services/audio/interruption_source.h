// Interruptions of playback by the system's audio session: another program's call or alarm that
// asks this one to lower its volume (duck) or to pause, and the end of that interruption. This
// platform's audio session tells none, so the program's source stays silent; tests inject one.
#pragma once

#include <QObject>

namespace lirafon {

struct Interruption {
    enum class Kind { duck, pause, unknown };

    bool begins = true; // false when the interruption ends
    Kind kind = Kind::unknown;
};

class InterruptionSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void interrupted(lirafon::Interruption interruption);
};

} // namespace lirafon

Q_DECLARE_METATYPE(lirafon::Interruption)
