// The volume the player gets: the user's level times the factor of the fades at the start and
// end of a track and the factor of ducking during an interruption.
#pragma once

#include <chrono>
#include <optional>

namespace lirafon {

// The factor of a fade of `fadeSeconds` at `position` in a track of `duration`: rising over the
// first seconds, falling over the last ones; 1 without a fade or a known duration.
double fadeFactor(int fadeSeconds, std::chrono::milliseconds position, std::optional<std::chrono::milliseconds> duration);

// The product of the three, within 0 to 1.
double effectiveVolume(double userVolume, double fadeFactor, double duckFactor);

// Changes of the effective volume this small are not sent to the player.
inline constexpr double kVolumeTolerance = 0.02;
// The factor of the volume while another program's sound has priority.
inline constexpr double kDuckFactor = 0.3;

} // namespace lirafon
