/*
 * Maps the palette's few colours onto the larger set of colour roles. Several roles share one
 * palette colour, and the softer ones are the same colour at a lower alpha.
 */
#include "color_scheme.h"

namespace lirafon {

QColor withOpacity(const QColor& colour, qreal opacity)
{
    QColor result = colour;
    // Rounds to the nearest of 256 steps: 0.16 gives 40.8, so 41, and 0.5 gives 127.5, so 128. The
    // opacity must lie between 0 and 1 for the alpha to stay in range.
    result.setAlpha(qRound(255 * opacity));
    return result;
}

CvColorScheme CvColorScheme::build(const CvPalette& palette)
{
    const QColor white(Qt::white);
    CvColorScheme scheme;
    scheme.isDark = palette.isDark;
    scheme.primary = palette.accent;
    scheme.onPrimary = white;
    scheme.secondary = palette.secondary;
    // The one "on" role that depends on the brightness of the palette.
    scheme.onSecondary = palette.isDark ? QColor::fromRgba(kOnSecondaryDark) : white;
    scheme.tertiary = palette.tertiary;
    scheme.onTertiary = white;
    scheme.error = QColor::fromRgba(kError);
    scheme.onError = white;
    scheme.surface = palette.background;
    scheme.onSurface = palette.text;
    scheme.primaryContainer = withOpacity(palette.accent, 0.16);
    scheme.onPrimaryContainer = palette.text;
    scheme.secondaryContainer = withOpacity(palette.secondary, 0.16);
    scheme.onSecondaryContainer = palette.text;
    scheme.surfaceContainerLowest = palette.background;
    scheme.surfaceContainerLow = palette.panel;
    // The three upper container levels share a colour, so they cannot be told apart by fill.
    scheme.surfaceContainer = palette.surface;
    scheme.surfaceContainerHigh = palette.surface;
    scheme.surfaceContainerHighest = palette.surface;
    scheme.onSurfaceVariant = palette.textMuted;
    scheme.outline = palette.border;
    scheme.outlineVariant = withOpacity(palette.border, 0.5);
    scheme.shadow = palette.shadow;
    scheme.scrim = palette.shadow;
    // The inverse pair swaps the background and text colours of the normal surface.
    scheme.inverseSurface = palette.text;
    scheme.onInverseSurface = palette.background;
    scheme.inversePrimary = palette.secondary;
    return scheme;
}

} // namespace lirafon
