// The sleep timer as published: off, at the end of the track, or timed.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace lirafon {

struct SleepTimerState {
    Q_GADGET
    Q_PROPERTY(bool active READ active)

public:
    std::optional<QDateTime> endsAt;            // when a timed sleep pauses playback
    bool atTrackEnd = false;                    // playback pauses when the current track ends
    std::optional<std::chrono::milliseconds> total; // the chosen length of a timed sleep

    static SleepTimerState off() { return {}; }
    static SleepTimerState trackEnd() { return {std::nullopt, true, std::nullopt}; }
    static SleepTimerState timed(QDateTime endsAt, std::chrono::milliseconds total) { return {endsAt, false, total}; }

    // What is left at `now`: none without an end time, never below zero.
    std::optional<std::chrono::milliseconds> remaining(const QDateTime& now) const;
    bool active() const { return endsAt.has_value() || atTrackEnd; }
    // { active, atTrackEnd, totalMinutes (whole minutes, -1 without a total) }
    QVariantMap qmlValue() const;

    friend bool operator==(const SleepTimerState&, const SleepTimerState&) = default;
};

} // namespace lirafon
