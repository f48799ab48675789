import QtQuick
import Lirafon.Core

// The client's one mark of the keyboard focus: a ring in the text colour around a control, shown
// while the control says the focus came from the keyboard.
Rectangle {
    objectName: "cvFocusRing"
    color: "transparent"
    border.width: 2
    border.color: CvThemeContext.palette.text
}
