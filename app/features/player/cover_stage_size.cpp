/*
 * Sizes the cover square from a factor and a cap chosen by window class and visualizer.
 */
#include "cover_stage_size.h"

#include <algorithm>

namespace lirafon {

double CoverStageSize::side(double width, double height, bool desktop, bool visualizer)
{
    struct Rule {
        double factor;
        double cap;
    };
    const Rule rule = desktop ? (visualizer ? Rule{0.82, 360} : Rule{0.9, 460})
                              : (visualizer ? Rule{0.46, 200} : Rule{0.9, 380});
    // A desktop stage of 800 × 700 without visualizer gives 700 × 0.9 = 630, cut to 460. A
    // negative side counts as 0.
    return std::min(std::max(0.0, std::min(width, height)) * rule.factor, rule.cap);
}

} // namespace lirafon
