/*
 * Derives a whole theme value from one palette and attaches that palette to it, so that palette()
 * can hand it back to the screens.
 */
#include "app_theme.h"

#include "fonts.h"

namespace lirafon {

CvThemeExtension CvThemeExtension::copyWith(const std::optional<CvPalette>& other) const
{
    return CvThemeExtension{other.value_or(palette)};
}

CvThemeExtension CvThemeExtension::lerp(const std::optional<CvThemeExtension>& other, double t) const
{
    // The test for none comes first, since `other` is dereferenced below.
    if (!other || t < 0.5)
        return *this;
    return *other;
}

AppTheme AppTheme::build(const CvPalette& palette)
{
    AppTheme theme;
    theme.isDark = palette.isDark;
    theme.fontFamilies = {QString::fromLatin1(kTextFontFamily), QString::fromLatin1(kLatinDisplayFontFamily)};
    theme.background = palette.background;
    theme.colorScheme = CvColorScheme::build(palette);
    theme.textTheme = CvTextTheme::build(palette);
    // Takes the type scale built just above, so the order of these two lines matters.
    theme.components = CvComponentThemes::build(palette, theme.textTheme);
    theme.extension = CvThemeExtension{palette};
    return theme;
}

CvPalette AppTheme::palette() const
{
    // A theme not made by build() carries no palette; the dark fallback agrees with the default of
    // isDark.
    return extension ? extension->palette : CvPalette::builtInDark();
}

} // namespace lirafon
