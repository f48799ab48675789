/*
 * Decides for the playing line whether a lyric list stays, animates or jumps. step() is a pure
 * decision over a snapshot; follow() fills that snapshot from the last line and the time of the
 * last hand scroll, then records the result. The clock must be set, by the constructor or
 * componentComplete(), before follow() times a hand scroll.
 */
#include "lyric_follower.h"

#include "core/state/clock_provider.h"
#include "core/state/holder.h"
#include "core/state/provider_container.h"

namespace lirafon {

Step LyricFollower::step(const Situation& situation)
{
    if (situation.index < 0 || !situation.laidOut || situation.index == situation.lastIndex)
        return Step::Stay;
    if (situation.sinceHandScroll && *situation.sinceHandScroll < kHandScrollPause)
        return Step::Stay;
    if (situation.rowBuilt)
        return Step::Animate;
    return situation.retry ? Step::Stay : Step::Jump;
}

LyricFollower::LyricFollower(QObject* parent)
    : QObject(parent)
{
}

LyricFollower::LyricFollower(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

void LyricFollower::componentComplete()
{
    if (m_clock)
        return;
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    m_clock = container ? container->read(clockProvider) : Clock::system();
}

Step LyricFollower::follow(int index, bool laidOut, bool rowBuilt, bool retry)
{
    Situation situation{index, m_lastIndex, laidOut, std::nullopt, rowBuilt, retry};
    if (m_handScrollAt) {
        // Whole seconds count, so that 2.9 s still pauses.
        const qint64 seconds = m_handScrollAt->secsTo(m_clock->now());
        situation.sinceHandScroll = std::chrono::seconds(seconds);
    }
    const Step decided = step(situation);
    const bool paused = situation.sinceHandScroll && *situation.sinceHandScroll < kHandScrollPause;
    if (index >= 0 && laidOut && index != m_lastIndex && !paused)
        setHandScrollAt(std::nullopt);
    // A jump leaves the last index unchanged, so the retry for the same line is not mistaken for a
    // line already shown.
    if (decided == Step::Animate && m_lastIndex != index) {
        m_lastIndex = index;
        emit lastIndexChanged();
    }
    return decided;
}

void LyricFollower::handScrolled()
{
    setHandScrollAt(m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc());
}

void LyricFollower::resume()
{
    setHandScrollAt(std::nullopt);
}

void LyricFollower::reset()
{
    if (m_lastIndex == -1)
        return;
    m_lastIndex = -1;
    emit lastIndexChanged();
}

void LyricFollower::setHandScrollAt(std::optional<QDateTime> at)
{
    // A further scroll during a pause restarts the time without a signal, since paused() is true
    // before and after.
    const bool wasPaused = paused();
    m_handScrollAt = std::move(at);
    if (wasPaused != paused())
        emit pausedChanged();
}

} // namespace lirafon
