/*
 * Fills in the look of each component from the palette and the type scale. The small helpers give
 * the settings that related components share, and build() then adds what sets each one apart.
 * Measures not assigned here keep the defaults written in the structs, so a size may have to be
 * changed there and not here.
 */
#include "component_themes.h"

namespace lirafon {

namespace {

// A marker rather than a length: whoever lays out the button has to test for it before using the
// width as a number.
constexpr qreal kFullWidth = -1;

// The label style takes the foreground colour, so text and foreground cannot drift apart. Sizes,
// radius and border keep the defaults of the struct.
CvButtonTheme button(const QColor& background, const QColor& foreground, const CvTextStyle& label)
{
    CvButtonTheme theme;
    theme.background = background;
    theme.foreground = foreground;
    theme.labelStyle = label.withColor(foreground);
    return theme;
}

// Takes its argument by value and returns the changed copy, so it can wrap the result of button().
// It leaves the colours alone.
CvButtonTheme blockButton(CvButtonTheme theme)
{
    theme.minimumWidth = kFullWidth;
    theme.minimumHeight = 52;
    theme.radius = 10;
    return theme;
}

// Sets neither an indicator nor label styles; the indicator stays transparent unless the caller
// assigns one.
CvNavigationTheme navigation(const CvPalette& palette)
{
    CvNavigationTheme theme;
    theme.background = palette.panel;
    theme.selected = palette.accent;
    theme.unselected = palette.textMuted;
    return theme;
}

CvSurfaceTheme surface(qreal radius, const QColor& background)
{
    CvSurfaceTheme theme;
    theme.radius = radius;
    theme.background = background;
    return theme;
}

} // namespace

CvComponentThemes CvComponentThemes::build(const CvPalette& palette, const CvTextTheme& text)
{
    const QColor white(Qt::white);
    // The same constant as the error role of the colour scheme, which is not passed in here.
    const QColor error = QColor::fromRgba(CvColorScheme::kError);
    CvComponentThemes themes;

    themes.appBar.background = palette.background;
    themes.appBar.foreground = palette.text;
    themes.appBar.titleStyle = text.titleLarge;

    themes.backButton.fill = palette.surface;
    themes.backButton.border = palette.border;
    themes.backButton.chevron = palette.text;

    themes.card = surface(16, palette.surface);

    // An opacity of 0.4 gives an alpha of 102, which replaces any alpha the palette's border
    // colour had.
    themes.divider.color = withOpacity(palette.border, 0.4);

    themes.filledButton = blockButton(button(palette.accent, white, text.labelLarge));
    // The border is added after the helpers, since they leave its width at 0 and its colour
    // transparent.
    themes.outlinedButton = blockButton(button(Qt::transparent, palette.text, text.labelLarge));
    themes.outlinedButton.borderWidth = 1;
    themes.outlinedButton.borderColor = palette.border;
    // Not passed through blockButton(), so its minimum size and radius stay 0.
    themes.textButton = button(Qt::transparent, palette.accent, text.labelLarge);

    themes.textField.fill = palette.surface;
    themes.textField.border = palette.border;
    // The resting border is the border colour at alpha 153, fainter than the plain one above.
    themes.textField.enabledBorder = withOpacity(palette.border, 0.6);
    themes.textField.focusedBorder = palette.accent;
    themes.textField.errorBorder = error;
    themes.textField.hintStyle = text.bodyMedium.withColor(palette.textMuted);

    themes.chip.background = palette.surface;
    themes.chip.selected = palette.accent;
    themes.chip.border = withOpacity(palette.border, 0.6);
    themes.chip.labelStyle = text.labelMedium;

    // Unlike the two below, this bar gets no indicator and no label styles of its own.
    themes.bottomNavigationBar = navigation(palette);
    themes.navigationBar = navigation(palette);
    themes.navigationBar.indicator = withOpacity(palette.accent, 0.16);
    // The weight differs as well as the colour, so the selected entry does not rely on colour
    // alone.
    themes.navigationBar.selectedLabelStyle = text.labelSmall.withColor(palette.accent).withWeight(QFont::DemiBold);
    themes.navigationBar.unselectedLabelStyle =
        text.labelSmall.withColor(palette.textMuted).withWeight(QFont::Normal);
    themes.navigationRail = navigation(palette);
    themes.navigationRail.indicator = withOpacity(palette.accent, 0.16);
    // The rail keeps the weight of the type scale in both states; colour and indicator mark the
    // selection.
    themes.navigationRail.selectedLabelStyle = text.labelMedium.withColor(palette.accent);
    themes.navigationRail.unselectedLabelStyle = text.labelMedium.withColor(palette.textMuted);

    themes.bottomSheet = surface(16, palette.panel);
    // The same colour as the plain background, so a modal sheet looks like any other.
    themes.bottomSheet.modalBackground = palette.panel;
    themes.bottomSheet.handle = palette.border;
    themes.bottomSheet.showDragHandle = true;

    themes.dialog = surface(16, palette.panel);
    themes.dialog.titleStyle = text.titleMedium;
    themes.dialog.contentStyle = text.bodyMedium;

    themes.snackBar = surface(10, palette.surface);
    themes.snackBar.floating = true;
    themes.snackBar.contentStyle = text.bodyMedium.withColor(palette.text);

    themes.progressIndicator.active = palette.accent;
    themes.progressIndicator.inactive = withOpacity(palette.border, 0.3);

    // Replaces the default track height of 0; the progress indicator and the switch keep that
    // default.
    themes.slider.trackHeight = 3;
    themes.slider.active = palette.accent;
    themes.slider.thumbOn = palette.accent;
    themes.slider.inactive = withOpacity(palette.border, 0.4);
    themes.slider.overlay = withOpacity(palette.accent, 0.12);

    themes.switchControl.thumbOn = white;
    themes.switchControl.thumbOff = palette.textMuted;
    themes.switchControl.active = palette.accent;
    themes.switchControl.inactive = palette.surface;

    themes.tabBar.indicator = palette.accent;
    themes.tabBar.selectedLabelStyle = text.labelLarge.withColor(palette.accent);
    // Only the unselected label has its weight overridden; the selected one keeps that of
    // labelLarge.
    themes.tabBar.unselectedLabelStyle = text.labelLarge.withColor(palette.textMuted).withWeight(QFont::Normal);

    themes.icons.color = palette.text;

    // Transparent, so that whatever lies behind the tile shows through.
    themes.listTile = surface(10, Qt::transparent);
    themes.listTile.iconColor = palette.textMuted;
    themes.listTile.textColor = palette.text;
    return themes;
}

} // namespace lirafon
