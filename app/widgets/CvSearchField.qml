import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A pill-shaped search input: a search icon, the hint while empty, and a clear cross while it holds
// text. Each edit reports the text, Enter submits it, the cross asks to clear (the owner empties
// the field). Its accent border marks the keyboard focus, so that of two search fields on screen
// only the one that types shows it.
Item {
    id: field
    objectName: "cvSearchField"

    property string hint
    property alias text: input.text
    property alias input: input
    readonly property bool holdsText: input.text !== ""

    signal edited(string text)
    signal submitted(string text)
    signal cleared()

    implicitHeight: 48

    Rectangle {
        objectName: "cvSearchFieldFrame"
        anchors.fill: parent
        radius: height / 2
        color: CvThemeContext.palette.panel
        border.width: input.activeFocus ? 1.5 : 1
        border.color: input.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.border
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13
        spacing: 8

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
            color: field.holdsText ? CvThemeContext.palette.text : CvThemeContext.palette.textMuted
        }
        TextField {
            id: input
            objectName: "cvSearchFieldInput"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - parent.spacing - (clear.visible ? clear.width + parent.spacing : 0)
            height: field.height
            padding: 0
            horizontalAlignment: TextInput.AlignLeft
            verticalAlignment: TextInput.AlignVCenter
            color: CvThemeContext.palette.text
            selectionColor: CvThemeContext.palette.accent
            selectedTextColor: "white"
            font.pixelSize: 14 * CvTextScale.factor
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            background: null

            onTextEdited: field.edited(text)
            onAccepted: field.submitted(text)

            Text {
                objectName: "cvSearchFieldHint"
                anchors.fill: parent
                visible: input.length === 0 && input.preeditText === ""
                text: field.hint
                textFormat: Text.PlainText
                color: CvThemeContext.palette.textFaint
                font.pixelSize: 13.5 * CvTextScale.factor
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
        CvIcon {
            id: clear
            objectName: "cvSearchFieldClear"
            anchors.verticalCenter: parent.verticalCenter
            visible: field.holdsText
            name: "close"
            size: 18
            color: CvThemeContext.palette.textMuted

            CvTapArea {
                anchors.fill: parent
                anchors.margins: -8
                radius: width / 2
                onTapped: field.cleared()
            }
        }
    }
}
