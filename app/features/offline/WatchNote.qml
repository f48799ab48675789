import QtQuick
import Lirafon.Core
import Lirafon.Offline

// A line under the scan banner while the folder watcher cannot follow every folder: new music
// there shows only after a rescan.
Rectangle {
    id: note
    objectName: "offlineWatchNote"

    required property OfflineScreenState screenState

    readonly property string partlyWatchedText: "همهٔ زیرپوشه‌ها زیر نظر نیستند؛ برای دیدن فایل‌های تازه «اسکن دوباره» را بزن."

    visible: !screenState.watchingWhole
    implicitHeight: visible ? label.implicitHeight + 16 : 0
    color: CvThemeContext.palette.panel

    Text {
        id: label
        objectName: "offlineWatchNoteText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        text: note.partlyWatchedText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.family: CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 12.5 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
}
