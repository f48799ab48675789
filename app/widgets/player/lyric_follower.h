// When a synced lyric list follows the playing line: the decision of each new current line, and the
// pause a hand scroll puts on following, timed by the injectable clock.
#pragma once

#include "core/utils/clock.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <chrono>
#include <memory>
#include <optional>

namespace lirafon {

namespace lyric_follow {
Q_NAMESPACE
QML_NAMED_ELEMENT(LyricFollowStep)
// `Animate` brings a built row to 40 % of the free height; `Jump` moves at once to where the row is
// estimated to be, so that it gets built, and the list then tries again.
enum class Step { Stay, Animate, Jump };
Q_ENUM_NS(Step)
} // namespace lyric_follow
using lyric_follow::Step;

class LyricFollower : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int lastIndex READ lastIndex NOTIFY lastIndexChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)

public:
    // A hand scroll leaves the list alone for this many whole seconds.
    static constexpr std::chrono::seconds kHandScrollPause{3};

    struct Situation {
        int index = -1;
        int lastIndex = -1;
        bool laidOut = true;
        // Since the last hand scroll that still pauses following; none without one.
        std::optional<std::chrono::milliseconds> sinceHandScroll;
        bool rowBuilt = false;
        bool retry = false;
    };
    static Step step(const Situation& situation);

    // With the clock of the engine's container (the system clock without one).
    explicit LyricFollower(QObject* parent = nullptr);
    LyricFollower(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    int lastIndex() const { return m_lastIndex; }
    bool paused() const { return m_handScrollAt.has_value(); }

    // Decides the list's move for the current line and records it: any move ends a hand scroll's
    // pause, and an animated one makes the line the last brought into view.
    Q_INVOKABLE lirafon::lyric_follow::Step follow(int index, bool laidOut, bool rowBuilt, bool retry = false);
    // The user scrolled the list by hand.
    Q_INVOKABLE void handScrolled();
    // A tap on a line resumes following at once.
    Q_INVOKABLE void resume();
    // A new lyric starts with no line brought into view.
    Q_INVOKABLE void reset();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void lastIndexChanged();
    void pausedChanged();

private:
    void setHandScrollAt(std::optional<QDateTime> at);

    std::shared_ptr<Clock> m_clock;
    int m_lastIndex = -1;
    std::optional<QDateTime> m_handScrollAt;
};

} // namespace lirafon
