import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A labelled input of several lines in the look of CvTextField: the label above, an icon at the
// start, `lines` lines shown and the rest scrolled. Enter starts a new line, which the text keeps.
Column {
    id: field
    objectName: "cvTextArea"

    property string label
    property string icon
    property int lines: 3
    property alias text: input.text
    property alias input: input

    readonly property var style: CvThemeContext.components.textField

    spacing: 6

    Text {
        objectName: "cvTextAreaLabel"
        width: parent.width
        visible: field.label !== ""
        text: field.label
        textFormat: Text.PlainText
        color: input.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        font.pixelSize: 13 * CvTextScale.factor
    }
    Rectangle {
        width: parent.width
        height: scroller.height
        radius: field.style.radius
        color: field.style.fill
        border.width: input.activeFocus ? field.style.focusedBorderWidth : 1
        border.color: input.activeFocus ? field.style.focusedBorder : field.style.enabledBorder

        CvIcon {
            id: lead
            objectName: "cvTextAreaIcon"
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: input.topPadding + (metrics.lineSpacing - height) / 2
            visible: field.icon !== ""
            name: field.icon
            size: 20
            color: CvThemeContext.palette.textMuted
        }
        ScrollView {
            id: scroller
            objectName: "cvTextAreaLines"
            anchors.left: lead.visible ? lead.right : parent.left
            anchors.right: parent.right
            height: field.lines * metrics.lineSpacing + input.topPadding + input.bottomPadding

            TextArea {
                id: input
                objectName: field.objectName + "Input"
                wrapMode: TextEdit.Wrap
                padding: 14
                leftPadding: field.style.padding
                rightPadding: field.style.padding
                color: CvThemeContext.palette.text
                selectionColor: CvThemeContext.palette.accent
                selectedTextColor: "white"
                font.pixelSize: 15 * CvTextScale.factor
                background: null
            }
        }
    }
    FontMetrics {
        id: metrics
        font: input.font
    }
}
