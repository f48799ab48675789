// How the standard components look in a theme: sizes, shapes and colours that the shared
// components and screens read instead of choosing their own.
#pragma once

#include "color_scheme.h"
#include "text_theme.h"

#include <QColor>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>

namespace lirafon {

// Colours and the title style come from CvComponentThemes::build(); the measures are the defaults
// below. That split runs through most of the structs here.
struct CvAppBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvAppBarTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal scrolledUnderElevation MEMBER scrolledUnderElevation)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(qreal leadingWidth MEMBER leadingWidth)
    Q_PROPERTY(lirafon::CvTextStyle titleStyle MEMBER titleStyle)

public:
    // Without a default these are invalid colours, not transparent ones, until build() assigns
    // them.
    QColor background, foreground;
    // Both are 0 and build() leaves them so: the bar stays flat, also with content scrolled
    // beneath it.
    qreal elevation = 0, scrolledUnderElevation = 0;
    bool centerTitle = false;
    // Room for the back button: its size of 40 with a margin of 8 on each side takes 56 of the 72.
    qreal leadingWidth = 72;
    CvTextStyle titleStyle;
    bool operator==(const CvAppBarTheme&) const = default;
};

// The circular back button of the app bar, holding a rounded left chevron.
struct CvBackButtonTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvBackButtonTheme)
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(qreal horizontalMargin MEMBER horizontalMargin)
    Q_PROPERTY(qreal iconSize MEMBER iconSize)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor chevron MEMBER chevron)

public:
    // An icon of 24 centred in a button of 40 leaves 8 on each side. Changing the size or margin
    // should be checked against the app bar's leadingWidth.
    qreal size = 40, borderWidth = 1, horizontalMargin = 8, iconSize = 24;
    QColor fill, border, chevron;
    bool operator==(const CvBackButtonTheme&) const = default;
};

// Cards, bottom sheets, dialogs, snack bars and list tiles: a shaped surface with its content.
struct CvSurfaceTheme {
    // One type serves several components, so no component uses each field. What build() does not
    // set keeps its default, and a colour left unset is invalid.
    Q_GADGET
    QML_VALUE_TYPE(cvSurfaceTheme)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal margin MEMBER margin)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor modalBackground MEMBER modalBackground)
    Q_PROPERTY(QColor handle MEMBER handle)
    Q_PROPERTY(bool showDragHandle MEMBER showDragHandle)
    Q_PROPERTY(bool floating MEMBER floating)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(lirafon::CvTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(lirafon::CvTextStyle contentStyle MEMBER contentStyle)

public:
    // build() gives a radius of 16 to cards, sheets and dialogs and of 10 to snack bars and list
    // tiles. Elevation and margin stay 0.
    qreal radius = 0, elevation = 0, margin = 0;
    // The modal background and the handle are assigned for the bottom sheet alone.
    QColor background, modalBackground, handle;
    // Both are off unless build() turns them on: the handle for the bottom sheet, floating for the
    // snack bar.
    bool showDragHandle = false, floating = false;
    // Filled for list tiles; the other surfaces leave these two invalid.
    QColor iconColor, textColor;
    // The dialog gets both styles, the snack bar just the content style.
    CvTextStyle titleStyle, contentStyle;
    bool operator==(const CvSurfaceTheme&) const = default;
};

// The colour is the palette's border at reduced opacity, set in build().
struct CvDividerTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvDividerTheme)
    Q_PROPERTY(qreal thickness MEMBER thickness)
    Q_PROPERTY(qreal space MEMBER space)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // Thickness is the drawn line and space the room it takes in the layout; being equal, they
    // leave no gap around the line.
    qreal thickness = 1, space = 1;
    QColor color;
    bool operator==(const CvDividerTheme&) const = default;
};

// Filled, outlined and text buttons. A minimum width of -1 means the full width available.
struct CvButtonTheme {
    // The three buttons differ in values, not in type: filled has a background, outlined a border,
    // and text neither.
    Q_GADGET
    QML_VALUE_TYPE(cvButtonTheme)
    Q_PROPERTY(qreal minimumWidth MEMBER minimumWidth)
    Q_PROPERTY(qreal minimumHeight MEMBER minimumHeight)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(lirafon::CvTextStyle labelStyle MEMBER labelStyle)

public:
    // Zero sets no minimum. The filled and outlined buttons get a width of -1, a height of 52 and
    // a radius of 10, so code that reads the width must handle the negative value.
    qreal minimumWidth = 0, minimumHeight = 0, radius = 0;
    // Explicitly transparent, since a default QColor would be invalid. The foreground has no
    // default and must be set.
    QColor background = Qt::transparent, foreground;
    // A width of 0 means no border; the outlined button raises it to 1 and sets the colour below
    // with it.
    qreal borderWidth = 0;
    QColor borderColor = Qt::transparent;
    // Already carries the foreground colour, so changing the foreground later does not recolour
    // the label.
    CvTextStyle labelStyle;
    bool operator==(const CvButtonTheme&) const = default;
};

// A text field has one border colour for each state, and the widths change with focus as well.
struct CvInputTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvInputTheme)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(qreal padding MEMBER padding)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor enabledBorder MEMBER enabledBorder)
    Q_PROPERTY(QColor focusedBorder MEMBER focusedBorder)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)
    Q_PROPERTY(QColor errorBorder MEMBER errorBorder)
    Q_PROPERTY(qreal errorBorderWidth MEMBER errorBorderWidth)
    Q_PROPERTY(qreal focusedErrorBorderWidth MEMBER focusedErrorBorderWidth)
    Q_PROPERTY(lirafon::CvTextStyle hintStyle MEMBER hintStyle)

public:
    bool filled = true;
    // The radius equals the one blockButton() sets, so fields and block buttons have matching
    // corners. The two numbers are kept separately and must be changed together.
    qreal padding = 16, radius = 10;
    // The resting border is a fainter form of `border`, and the focused one is the accent colour.
    QColor fill, border, enabledBorder, focusedBorder;
    // Wider than the error border of 1, so focus shows in the width too.
    qreal focusedBorderWidth = 1.5;
    QColor errorBorder;
    // An error keeps its colour when focused and grows from 1 to 1.5, the same width as normal
    // focus.
    qreal errorBorderWidth = 1, focusedErrorBorderWidth = 1.5;
    CvTextStyle hintStyle;
    bool operator==(const CvInputTheme&) const = default;
};

// The label style has no variant for a selected chip; `selected` is the accent colour.
struct CvChipTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvChipTheme)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(lirafon::CvTextStyle labelStyle MEMBER labelStyle)

public:
    // A radius far above half of a chip's height asks for fully round ends, whatever the height
    // turns out to be.
    qreal radius = 999, horizontalPadding = 12, verticalPadding = 8;
    QColor background, selected, border;
    CvTextStyle labelStyle;
    bool operator==(const CvChipTheme&) const = default;
};

// The bottom navigation bar, the navigation bar and the navigation rail. An indicator of
// transparent colour means none.
struct CvNavigationTheme {
    // All three get the same background and the same selected and unselected colours from one
    // helper, then differ in indicator and label styles.
    Q_GADGET
    QML_VALUE_TYPE(cvNavigationTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor unselected MEMBER unselected)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal iconSize MEMBER iconSize)
    Q_PROPERTY(bool showUnselectedLabels MEMBER showUnselectedLabels)
    Q_PROPERTY(lirafon::CvTextStyle selectedLabelStyle MEMBER selectedLabelStyle)
    Q_PROPERTY(lirafon::CvTextStyle unselectedLabelStyle MEMBER unselectedLabelStyle)

public:
    // The indicator needs its explicit default, because the bottom navigation bar never assigns
    // one.
    QColor background, indicator = Qt::transparent, selected, unselected;
    qreal elevation = 0, iconSize = 24;
    bool showUnselectedLabels = true;
    // Set for the navigation bar and the rail. The bottom navigation bar leaves both as
    // constructed, so its labels have just the two colours above to go by.
    CvTextStyle selectedLabelStyle, unselectedLabelStyle;
    bool operator==(const CvNavigationTheme&) const = default;
};

// Progress indicators, sliders and switches.
struct CvTrackTheme {
    // Each component fills the part it needs: the progress indicator two colours, the slider also
    // a thumb, a height and an overlay, the switch both thumbs.
    Q_GADGET
    QML_VALUE_TYPE(cvTrackTheme)
    Q_PROPERTY(qreal trackHeight MEMBER trackHeight)
    Q_PROPERTY(QColor active MEMBER active)
    Q_PROPERTY(QColor inactive MEMBER inactive)
    Q_PROPERTY(QColor thumbOn MEMBER thumbOn)
    Q_PROPERTY(QColor thumbOff MEMBER thumbOff)
    Q_PROPERTY(QColor overlay MEMBER overlay)

public:
    // 0 means that no height was chosen here; build() sets 3 for the slider.
    qreal trackHeight = 0;
    // The slider leaves thumbOff invalid, and the progress indicator both thumbs. The overlay is
    // transparent except on the slider, where it is the accent at 12 %.
    QColor active, inactive, thumbOn, thumbOff, overlay = Qt::transparent;
    bool operator==(const CvTrackTheme&) const = default;
};

// Selection shows in three ways: the indicator, the label colour and the label weight.
struct CvTabBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvTabBarTheme)
    Q_PROPERTY(bool showDivider MEMBER showDivider)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(lirafon::CvTextStyle selectedLabelStyle MEMBER selectedLabelStyle)
    Q_PROPERTY(lirafon::CvTextStyle unselectedLabelStyle MEMBER unselectedLabelStyle)

public:
    bool showDivider = false;
    QColor indicator;
    // Both derive from labelLarge, so switching tabs changes colour and weight but not the base
    // style.
    CvTextStyle selectedLabelStyle, unselectedLabelStyle;
    bool operator==(const CvTabBarTheme&) const = default;
};

// The general icon look; the navigation and back button themes hold their own icon sizes.
struct CvIconTheme {
    Q_GADGET
    QML_VALUE_TYPE(cvIconTheme)
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // Equal to those other icon sizes by value only: a change here does not reach them.
    qreal size = 24;
    QColor color;
    bool operator==(const CvIconTheme&) const = default;
};

// Gathers the look of each component as plain values, so a copy of the theme is independent of the
// original. A new component needs a field, a property line for QML and its values in build().
struct CvComponentThemes {
    Q_GADGET
    QML_VALUE_TYPE(cvComponentThemes)
    Q_PROPERTY(lirafon::CvAppBarTheme appBar MEMBER appBar)
    Q_PROPERTY(lirafon::CvBackButtonTheme backButton MEMBER backButton)
    Q_PROPERTY(lirafon::CvSurfaceTheme card MEMBER card)
    Q_PROPERTY(lirafon::CvDividerTheme divider MEMBER divider)
    Q_PROPERTY(lirafon::CvButtonTheme filledButton MEMBER filledButton)
    Q_PROPERTY(lirafon::CvButtonTheme outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(lirafon::CvButtonTheme textButton MEMBER textButton)
    Q_PROPERTY(lirafon::CvInputTheme textField MEMBER textField)
    Q_PROPERTY(lirafon::CvChipTheme chip MEMBER chip)
    Q_PROPERTY(lirafon::CvNavigationTheme bottomNavigationBar MEMBER bottomNavigationBar)
    Q_PROPERTY(lirafon::CvNavigationTheme navigationBar MEMBER navigationBar)
    Q_PROPERTY(lirafon::CvNavigationTheme navigationRail MEMBER navigationRail)
    Q_PROPERTY(lirafon::CvSurfaceTheme bottomSheet MEMBER bottomSheet)
    Q_PROPERTY(lirafon::CvSurfaceTheme dialog MEMBER dialog)
    Q_PROPERTY(lirafon::CvSurfaceTheme snackBar MEMBER snackBar)
    Q_PROPERTY(lirafon::CvTrackTheme progressIndicator MEMBER progressIndicator)
    Q_PROPERTY(lirafon::CvTrackTheme slider MEMBER slider)
    Q_PROPERTY(lirafon::CvTrackTheme switchControl MEMBER switchControl)
    Q_PROPERTY(lirafon::CvTabBarTheme tabBar MEMBER tabBar)
    Q_PROPERTY(lirafon::CvIconTheme icons MEMBER icons)
    Q_PROPERTY(lirafon::CvSurfaceTheme listTile MEMBER listTile)

public:
    CvAppBarTheme appBar;
    CvBackButtonTheme backButton;
    CvSurfaceTheme card;
    CvDividerTheme divider;
    // Filled and outlined share their sizes through one helper; the text button keeps zero sizes.
    CvButtonTheme filledButton, outlinedButton, textButton;
    CvInputTheme textField;
    CvChipTheme chip;
    CvNavigationTheme bottomNavigationBar, navigationBar, navigationRail;
    CvSurfaceTheme bottomSheet, dialog, snackBar;
    CvTrackTheme progressIndicator, slider, switchControl;
    CvTabBarTheme tabBar;
    CvIconTheme icons;
    CvSurfaceTheme listTile;

    // Both arguments should come from the same palette, as they do in AppTheme::build(); the
    // styles that are not recoloured here would otherwise keep colours of another theme.
    static CvComponentThemes build(const CvPalette& palette, const CvTextTheme& text);

    // Relies on the comparison of each nested struct, so a member type without its own operator==
    // would leave this one deleted, and that of AppTheme with it.
    bool operator==(const CvComponentThemes&) const = default;
};

} // namespace lirafon
