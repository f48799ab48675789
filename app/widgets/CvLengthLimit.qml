import QtQuick
import Lirafon.Core

// Keeps a text area within `maximum` characters (what is typed or pasted past it is cut: a text
// area has no limit of its own) and, once the text nears the limit, shows how much of it is used.
Text {
    id: limit
    objectName: "cvLengthCount"

    required property TextEdit field
    property int maximum: -1

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}

    visible: maximum >= 0 && field.length >= maximum * 0.8
    // No spaces around the slash, so both numbers stay one run in a right-to-left line.
    text: numbers.cvNum(field.length + "/" + maximum)
    textFormat: Text.PlainText
    font: CvThemeContext.textTheme.labelSmall.font
    color: field.length >= maximum ? CvThemeContext.colorScheme.error : CvThemeContext.palette.textMuted

    Connections {
        target: limit.field
        function onTextChanged() {
            if (limit.maximum >= 0 && limit.field.length > limit.maximum)
                limit.field.remove(limit.maximum, limit.field.length)
        }
    }
}
