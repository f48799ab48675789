import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The first stop of the Tab order on the desktop, before the sidebar and the top bar: shown only
// while it has the focus, it takes the focus on Enter, Return or Space to the first control of the
// page. It takes no pointer input, so the corner it stands in stays usable.
Item {
    id: skip
    objectName: "skipToContent"

    // The page's place: its first stop of the Tab order is where the focus goes.
    required property Item content
    readonly property string label: "رفتن به محتوای صفحه"

    function inside(item) {
        for (let up = item; up; up = up.parent) {
            if (up === skip.content)
                return true
        }
        return false
    }

    function jump() {
        const first = skip.content.nextItemInFocusChain(true)
        if (first && skip.inside(first))
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    activeFocusOnTab: true
    width: badge.width
    height: badge.height
    z: 100

    Keys.onPressed: event => {
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        if (modifiers !== Qt.NoModifier
                || (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space))
            return
        event.accepted = true
        skip.jump()
    }

    Rectangle {
        id: badge
        width: text.implicitWidth + 32
        height: text.implicitHeight + 16
        visible: skip.activeFocus
        radius: height / 2
        color: CvThemeContext.palette.panel

        Text {
            id: text
            anchors.centerIn: parent
            text: skip.label
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.labelLarge.font
            color: CvThemeContext.palette.text
        }
        CvFocusRing {
            anchors.fill: parent
            radius: parent.radius
        }
    }
}
