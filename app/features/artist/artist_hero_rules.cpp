/*
 * Pure functions without stored state; a view feeds the fraction from collapseFraction() into
 * titleOpacity().
 */
#include "artist_hero_rules.h"

#include <algorithm>

namespace lirafon {

QString ArtistHeroRules::heroPicture(const QString& background, const QString& image)
{
    return background.isEmpty() ? image : background;
}

QString ArtistHeroRules::avatar(const QString& image, const QString& heroPicture)
{
    return image.isEmpty() ? heroPicture : image;
}

double ArtistHeroRules::collapseFraction(double topInset, double height)
{
    const double range = kExpandedHeight - (topInset + kToolbarHeight);
    if (range <= 0)
        return 1;
    // Inset 24 and height 234 give (364 - 234) / 260 = 0.5.
    return std::clamp((topInset + kExpandedHeight - height) / range, 0.0, 1.0);
}

double ArtistHeroRules::titleOpacity(double t)
{
    // The factor 4 spreads the last quarter: 0.875 gives 0.5.
    return t < kTitleFadeFrom ? 0 : std::min(1.0, (t - kTitleFadeFrom) * 4);
}

} // namespace lirafon
