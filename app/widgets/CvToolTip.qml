import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core

// The tooltip of every control of the client: the theme's colours and type, and placed beside what
// it describes, below it or, where the window ends, above it, so that it never covers it.
ToolTip {
    id: tip
    objectName: "cvToolTip"

    // What the tip must leave in view: the control it is declared in, or a larger item that holds
    // it (the text field around a field's button).
    property Item around: parent
    readonly property real gap: 6

    // Whether the pointer rests on what the tip describes. The tip opens once it has rested there
    // for the delay, and only if that control is still in a window then: one taken out of its
    // window while hovered (a layout being replaced under a still pointer) keeps its hover.
    property bool shown

    Timer {
        interval: 500
        running: tip.shown
        onTriggered: {
            if (tip.parent && tip.parent.Window.window)
                tip.open()
        }
    }
    onShownChanged: {
        if (!shown)
            close()
    }
    margins: 6
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    font: CvThemeContext.textTheme.bodySmall.font

    contentItem: Text {
        objectName: "cvToolTipText"
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: tip.font
        color: CvThemeContext.palette.text
    }
    background: Rectangle {
        objectName: "cvToolTipBackground"
        radius: 8
        color: CvThemeContext.palette.surface
        border.width: 1
        border.color: CvThemeContext.palette.border
    }

    // Where `around` stands is known only once the layout has placed it, so the tip is placed as it
    // opens rather than by bindings.
    onAboutToShow: place()

    function place() {
        if (!parent || !around)
            return
        const top = around.mapToItem(parent, 0, 0).y
        const below = top + around.height + gap
        const bottomInWindow = parent.mapToItem(null, 0, below + implicitHeight).y + margins
        x = (parent.width - implicitWidth) / 2
        y = bottomInWindow <= parent.Window.height ? below : top - gap - implicitHeight
    }
}
