import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The back arrow of a page's own bar, in the theme's round back button: it leaves the page (back
// to the page beneath, or home from a page opened alone), pointing the way back in the
// right-to-left layout.
RoundIconButton {
    objectName: "cvBackButton"

    implicitWidth: CvThemeContext.components.backButton.size
    implicitHeight: implicitWidth
    // arrow_back, mirrored: it points to the right, the way back in this layout.
    glyph: "arrow_back"
    mirrorGlyph: true
    tooltip: "بازگشت"
    color: CvThemeContext.components.backButton.fill
    border.color: CvThemeContext.components.backButton.border
    onTapped: Router.leave()
}
