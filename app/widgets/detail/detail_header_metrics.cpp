/*
 * Stateless arithmetic for the collapsing header: the height from expandedHeight goes into
 * barHeight, and the fraction from collapseFraction into titleOpacity.
 */
#include "detail_header_metrics.h"

#include "widgets/blurred_covers.h"

#include <algorithm>

namespace lirafon {

double DetailHeaderMetrics::expandedHeight(const QString& description)
{
    return description.isEmpty() ? kExpandedHeight : kExpandedWithDescription;
}

double DetailHeaderMetrics::barHeight(double expanded, double topInset, double scrolled)
{
    // With 358 expanded, an inset of 24 and 300 scrolled, 58 is raised to 80.
    return std::max(topInset + kToolbarHeight, expanded - scrolled);
}

double DetailHeaderMetrics::collapseFraction(double expanded, double topInset, double barHeight)
{
    const double range = expanded - (topInset + kToolbarHeight);
    // No room to collapse: counts as collapsed and avoids dividing by zero.
    if (range <= 0)
        return 1;
    return std::clamp((topInset + expanded - barHeight) / range, 0.0, 1.0);
}

double DetailHeaderMetrics::titleOpacity(double collapseFraction)
{
    // At 0.9 the opacity is 0.15 * 4 = 0.6.
    return collapseFraction < 0.75 ? 0 : std::min(1.0, (collapseFraction - 0.75) * 4);
}

QUrl DetailHeaderMetrics::background(const QString& cover, bool hero)
{
    if (cover.isEmpty())
        return {};
    return BlurredCovers::source(cover, hero ? kHeroBlur : kNarrowBlur);
}

} // namespace lirafon
