// The colour roles of a theme, derived from its palette.
#pragma once

#include "cv_palette.h"

#include <QColor>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>

namespace lirafon {

// Adding a role takes three steps: the field, its property line, by which QML reads it, and an
// assignment in build(). A role missed in build() stays an invalid QColor.
struct CvColorScheme {
    // The macro ends in a private section, which is why `public:` is needed again before the
    // fields even in a struct.
    Q_GADGET
    QML_VALUE_TYPE(cvColorScheme)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)

public:
    // Written as 0xAARRGGBB with full alpha, and the same for dark and light palettes. The
    // component themes use this constant too, so the error border of a text field matches the
    // error role.
    static constexpr QRgb kError = 0xFFE5484D;
    // Used on the secondary colour when the palette is dark; a light palette gets white there.
    static constexpr QRgb kOnSecondaryDark = 0xFF06251C;

    // Copied from the palette by build(). The colours below have no such default and are invalid
    // until build() fills them.
    bool isDark = true;
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor tertiary, onTertiary;
    QColor error, onError;
    QColor surface, onSurface;
    QColor primaryContainer, onPrimaryContainer;
    QColor secondaryContainer, onSecondaryContainer;
    // Ordered from the page background up to the most raised surface.
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurfaceVariant;
    QColor outline, outlineVariant;
    QColor shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;

    // Depends on nothing but the palette, so equal palettes give equal schemes.
    static CvColorScheme build(const CvPalette& palette);

    // Compares member by member, so a new field takes part without a change here.
    bool operator==(const CvColorScheme&) const = default;
};

// The colour at an opacity (0.16 for 16 %), whatever its own alpha.
QColor withOpacity(const QColor& colour, qreal opacity);

} // namespace lirafon
