import QtQuick
import Lirafon.Widgets

// A password input whose text is hidden until the eye button shows it.
CvTextField {
    id: field
    objectName: "cvPasswordField"

    property bool obscured: true

    leftToRight: true
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData

    trailing: RoundIconButton {
        objectName: "passwordVisibility"
        glyph: field.obscured ? "visibility" : "visibility_off"
        tooltip: field.obscured ? "نمایش رمز" : "پنهان‌کردن رمز"
        tooltipAround: field.input
        color: "transparent"
        border.width: 0
        onTapped: field.obscured = !field.obscured
    }
}
