import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The search field of the desktop top bar: Ctrl+F focuses it, and submitting goes to the search
// section with the trimmed text. The field keeps what was typed.
TextField {
    id: field
    objectName: "topSearchField"

    readonly property string hint: "نام آهنگ، هنرمند یا آلبوم…  (Ctrl+F)"
    readonly property Holder registry: Holder { provider: "searchFocusProvider" }
    property var _registered: null

    implicitHeight: 40
    leftPadding: LayoutMirroring.enabled ? 16 : 42
    rightPadding: LayoutMirroring.enabled ? 42 : 16
    placeholderText: hint
    placeholderTextColor: CvThemeContext.palette.textMuted
    color: CvThemeContext.palette.text
    selectionColor: CvThemeContext.palette.accent
    font.pixelSize: 14 * CvTextScale.factor
    verticalAlignment: TextInput.AlignVCenter
    inputMethodHints: Qt.ImhNoPredictiveText

    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.border

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 14
            name: "search"
            size: 20
            color: CvThemeContext.palette.textMuted
        }
    }

    onAccepted: {
        const query = text.trim()
        if (query !== "")
            Router.go(Locations.search(query))
    }

    Component.onCompleted: {
        _registered = registry.value
        if (_registered)
            _registered.add(field)
    }
    Component.onDestruction: {
        if (_registered)
            _registered.unregister(field)
    }
}
