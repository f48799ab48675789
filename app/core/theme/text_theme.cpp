/*
 * Builds the text styles of a theme from a palette. A file-local helper gives them all the same
 * font families, and build fills in size, weight, line height and colour one by one. The with
 * methods derive a variant from a finished style.
 */
#include "text_theme.h"

#include "fonts.h"

namespace lirafon {

namespace {

CvTextStyle style(int pixelSize, QFont::Weight weight, qreal lineHeight, const QColor& color)
{
    QFont font;
    // The order matters: Qt takes the first family and turns to the second for characters the
    // first lacks.
    font.setFamilies({QString::fromLatin1(kTextFontFamily), QString::fromLatin1(kLatinDisplayFontFamily)});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return CvTextStyle{font, color, lineHeight};
}

} // namespace

CvTextStyle CvTextStyle::withColor(const QColor& other) const
{
    // Works on a copy, so a style shared through the theme keeps its own colour.
    CvTextStyle copy = *this;
    copy.color = other;
    return copy;
}

CvTextStyle CvTextStyle::withWeight(QFont::Weight weight) const
{
    CvTextStyle copy = *this;
    copy.font.setWeight(weight);
    return copy;
}

CvTextTheme CvTextTheme::build(const CvPalette& palette)
{
    const QColor& text = palette.text;
    const QColor& muted = palette.textMuted;
    CvTextTheme theme;
    theme.displayLarge = style(34, QFont::Bold, 1.3, text);
    theme.displayMedium = style(28, QFont::Bold, 1.3, text);
    theme.displaySmall = style(24, QFont::DemiBold, 1.3, text);
    theme.headlineMedium = style(22, QFont::DemiBold, 1.35, text);
    theme.headlineSmall = style(20, QFont::DemiBold, 1.35, text);
    theme.titleLarge = style(18, QFont::DemiBold, 1.4, text);
    theme.titleMedium = style(16, QFont::DemiBold, 1.4, text);
    theme.titleSmall = style(14, QFont::DemiBold, 1.4, text);
    theme.bodyLarge = style(16, QFont::Normal, 1.6, text);
    theme.bodyMedium = style(14, QFont::Normal, 1.6, text);
    // The smallest body and label styles take the muted colour; the others take the main text
    // colour.
    theme.bodySmall = style(12, QFont::Normal, 1.5, muted);
    theme.labelLarge = style(14, QFont::DemiBold, 1.4, text);
    theme.labelMedium = style(13, QFont::Medium, 1.4, text);
    theme.labelSmall = style(11, QFont::Medium, 1.4, muted);
    return theme;
}

} // namespace lirafon
