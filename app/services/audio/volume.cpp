/*
 * Computes the fade factor and multiplies it into the final volume, keeping both results within 0
 * to 1.
 */
#include "volume.h"

#include <algorithm>

namespace lirafon {

double fadeFactor(int fadeSeconds, std::chrono::milliseconds position, std::optional<std::chrono::milliseconds> duration)
{
    if (fadeSeconds <= 0 || !duration || duration->count() <= 0)
        return 1.0;
    const double fade = fadeSeconds * 1000.0;
    const double remaining = std::max<double>(0, double((*duration - position).count()));
    const double played = double(position.count());
    const double out = remaining >= fade ? 1.0 : remaining / fade;
    const double in = played >= fade ? 1.0 : played / fade;
    // The lower ramp wins; they are not multiplied. A 5 second fade, 4 seconds into an 8 second
    // track, gives 0.8 both ways, hence 0.8.
    return std::clamp(std::min(out, in), 0.0, 1.0);
}

double effectiveVolume(double userVolume, double fadeFactor, double duckFactor)
{
    return std::clamp(userVolume * fadeFactor * duckFactor, 0.0, 1.0);
}

} // namespace lirafon
