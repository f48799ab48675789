// The complete theme built from one palette: colour roles, the type scale and the look of the
// standard components, with the palette attached for the screens to read.
#pragma once

#include "color_scheme.h"
#include "component_themes.h"
#include "cv_palette.h"
#include "text_theme.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QStringList>

#include <optional>

namespace lirafon {

// The palette carried by a theme. Between two themes it does not blend: it switches at the
// halfway point of the change.
struct CvThemeExtension {
    CvPalette palette;

    CvThemeExtension copyWith(const std::optional<CvPalette>& other = std::nullopt) const;
    // Itself when `other` is none or t is below 0.5, else `other`.
    CvThemeExtension lerp(const std::optional<CvThemeExtension>& other, double t) const;

    bool operator==(const CvThemeExtension&) const = default;
};

struct AppTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QStringList fontFamilies MEMBER fontFamilies)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(lirafon::CvColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(lirafon::CvTextTheme textTheme MEMBER textTheme)
    Q_PROPERTY(lirafon::CvComponentThemes components MEMBER components)
    Q_PROPERTY(lirafon::CvPalette palette READ palette)

public:
    bool isDark = true;
    QStringList fontFamilies;   // the text family, then its fallback
    QColor background;          // page background and canvas
    CvColorScheme colorScheme;
    CvTextTheme textTheme;
    CvComponentThemes components;
    std::optional<CvThemeExtension> extension;

    static AppTheme build(const CvPalette& palette);

    // The attached palette, or the built-in dark palette when the theme carries none.
    CvPalette palette() const;

    bool operator==(const AppTheme&) const = default;
};

} // namespace lirafon
