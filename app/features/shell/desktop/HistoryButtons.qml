import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// Back and forward of the desktop top bar, over the navigation history.
Row {
    id: buttons
    objectName: "historyButtons"

    readonly property string backTooltip: "بازگشت"
    readonly property string forwardTooltip: "جلو"
    readonly property Holder history: Holder { provider: "navHistoryProvider" }
    readonly property var _history: history.value

    spacing: 8

    RoundIconButton {
        objectName: "historyBack"
        glyph: "chevron_left"
        mirrorGlyph: true
        tooltip: buttons.backTooltip
        enabledAction: buttons._history ? buttons._history.canGoBack : false
        onTapped: buttons._history.back()
    }
    RoundIconButton {
        objectName: "historyForward"
        glyph: "chevron_right"
        mirrorGlyph: true
        tooltip: buttons.forwardTooltip
        enabledAction: buttons._history ? buttons._history.canGoForward : false
        onTapped: buttons._history.forward()
    }
}
