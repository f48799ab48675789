import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A labelled input of a form: the label above, the help text or, after a failed validation, the
// validator's message below. A form validates only when asked (validate()), never while typing.
Column {
    id: field
    objectName: "cvTextField"

    property string label
    property string helpText
    // Text in, message or "" out.
    property var validator: null
    property bool leftToRight: false
    property alias text: input.text
    // Shown in the empty input, focused or not.
    property string hint
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias inputValidator: input.validator
    property alias horizontalAlignment: input.horizontalAlignment
    property alias font: input.font
    property alias input: input
    // A Material icon's name, shown at the start of the input; "" for none.
    property string icon
    // Placed at the end of the input (the left in the right-to-left layout).
    property alias trailing: trailingHolder.data
    readonly property string problem: _problem
    property string _problem: ""
    signal submitted()

    function validate() {
        // Called through a local: Qt 6.4's QML tools take a call of a var property for a fault.
        const check = validator
        _problem = check ? check(input.text) : ""
        return _problem === ""
    }
    function clearProblem() { _problem = "" }

    spacing: 6

    readonly property var style: CvThemeContext.components.textField

    Text {
        objectName: "cvTextFieldLabel"
        width: parent.width
        visible: field.label !== ""
        text: field.label
        textFormat: Text.PlainText
        color: input.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        font.pixelSize: 13 * CvTextScale.factor
    }
    TextField {
        id: input
        objectName: field.objectName + "Input"
        width: parent.width
        implicitHeight: Math.max(50, contentHeight + 24)
        LayoutMirroring.enabled: !field.leftToRight
        LayoutMirroring.childrenInherit: true
        // Mirrored to the right in the right-to-left layout.
        horizontalAlignment: TextInput.AlignLeft
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: field.style.padding + (field.leftToRight ? leadingIcon.room : trailingHolder.width)
        rightPadding: field.style.padding + (field.leftToRight ? trailingHolder.width : leadingIcon.room)
        color: enabled ? CvThemeContext.palette.text : CvThemeContext.palette.textMuted
        selectionColor: CvThemeContext.palette.accent
        selectedTextColor: "white"
        font.pixelSize: 15 * CvTextScale.factor
        inputMethodHints: Qt.ImhNoPredictiveText

        background: Rectangle {
            radius: field.style.radius
            color: field.style.fill
            opacity: input.enabled ? 1 : 0.6
            border.width: input.activeFocus ? field.style.focusedBorderWidth : 1
            border.color: field._problem !== "" ? field.style.errorBorder
                        : input.activeFocus ? field.style.focusedBorder : field.style.enabledBorder
        }

        onAccepted: field.submitted()

        Text {
            objectName: "cvTextFieldHint"
            anchors.fill: parent
            anchors.leftMargin: input.leftPadding
            anchors.rightMargin: input.rightPadding
            visible: input.length === 0 && input.preeditText === ""
            text: field.hint
            textFormat: Text.PlainText
            font: input.font
            color: CvThemeContext.palette.textFaint
            horizontalAlignment: input.horizontalAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        CvIcon {
            id: leadingIcon
            objectName: "cvTextFieldIcon"
            // What the icon takes from the text's side: the icon and a little space after it.
            readonly property real room: visible ? size + 4 : 0
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            visible: field.icon !== ""
            name: field.icon
            size: 20
            color: CvThemeContext.palette.textMuted
        }
        Item {
            id: trailingHolder
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 4
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    Text {
        objectName: field._problem !== "" ? "cvTextFieldProblem" : "cvTextFieldHelp"
        width: parent.width
        visible: text !== ""
        text: field._problem !== "" ? field._problem : field.helpText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: field._problem !== "" ? field.style.errorBorder : CvThemeContext.palette.textMuted
        font.pixelSize: 12 * CvTextScale.factor
    }
}
