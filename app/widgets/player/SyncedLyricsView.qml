pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// A lyric that fills its host: timed lines that follow the playing position, highlight the current
// line and seek where a line is tapped, or the whole text as selectable plain text for plain
// lyrics, with sync off, or for a lyric that is not the playing track's. An empty lyric shows
// nothing.
Item {
    id: view
    objectName: "syncedLyricsView"

    property string lrc
    property bool syncEnabled: true
    // The lyric is the playing track's: the list may follow the position and a tap seeks.
    property bool follow: true

    readonly property bool following: lines.synced && view.follow && view.syncEnabled
    // What the lyric holds, for a host that shows more around it: a host reads these rather than
    // parsing the lyric a second time.
    readonly property alias synced: lines.synced
    readonly property alias empty: lines.empty
    readonly property Holder _position: Holder { provider: "playerPositionProvider" }
    readonly property alias currentIndex: lines.currentIndex

    // Brings line `index` into view unless a hand scroll holds the list; a row not built yet is
    // reached by a jump that builds it first (the list's own placement, which, unlike an offset
    // estimated from a fixed row height, builds the row at once), and is then aligned.
    function followTo(index: int, retry: bool) {
        if (!list.visible || index < 0 || index === follower.lastIndex)
            return
        list.forceLayout()
        const row = list.itemAtIndex(index)
        const step = follower.follow(index, list.height > 0 && list.count > 0, row !== null, retry)
        if (step === LyricFollowStep.Animate) {
            view._moveTo(row)
        } else if (step === LyricFollowStep.Jump) {
            followMotion.stop()
            list.positionViewAtIndex(index, ListView.Center)
            view.followTo(index, true)
        }
    }

    // Where the list stands when `row` stands at 40 % of the height it leaves free.
    function _aim(row: Item): real {
        return view._clamped(row.y - 0.4 * (list.height - row.height))
    }

    function _moveTo(row: Item) {
        followMotion.to = view._aim(row)
        followMotion.restart()
    }

    // Rows change height while their style animates (the new line grows, the previous one shrinks),
    // which moves the followed row after its motion took aim: once the motion ends it aims again.
    function _settle() {
        if (!list.visible || follower.paused || list.moving || follower.lastIndex < 0)
            return
        const row = list.itemAtIndex(follower.lastIndex)
        if (row !== null && Math.abs(view._aim(row) - list.contentY) >= 0.5)
            view._moveTo(row)
    }

    function _clamped(contentY: real): real {
        const top = list.originY - list.topMargin
        const bottom = list.originY + list.contentHeight + list.bottomMargin - list.height
        return Math.max(top, Math.min(contentY, Math.max(top, bottom)))
    }

    function seekTo(timeMs: real) {
        if (!view.follow)
            return
        follower.resume()
        PlayActions.seek(timeMs)
    }

    function _handScrolled() {
        followMotion.stop()
        follower.handScrolled()
    }

    LyricLineModel {
        id: lines
        lrc: view.lrc
        positionMs: view.following && view._position.value ? view._position.value.positionMs : 0
        // Every position is a chance to follow: a paused follow resumes with the first one 3 s on.
        onPositionMsChanged: if (view.following) followSoon.restart()
        onLrcChanged: {
            follower.reset()
            followMotion.stop()
            // Not positionViewAtBeginning(): on a hidden list it drops the room above the first line.
            list.forceLayout()
            list.contentY = list.originY - list.topMargin
        }
    }
    LyricFollower { id: follower }
    // The motion cannot restart from inside its own end: settling waits for the next turn.
    Timer {
        id: settleSoon
        interval: 0
        onTriggered: view._settle()
    }

    // Following runs once the position's change has been applied everywhere, never inside it.
    Timer {
        id: followSoon
        interval: 0
        onTriggered: view.followTo(lines.currentIndex, false)
    }
    ListView {
        id: list
        objectName: "syncedLyricsList"
        anchors.fill: parent
        visible: view.following
        model: lines
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Room above the first line and below the last, so that both can reach the follow height.
        topMargin: 120
        bottomMargin: 120
        onMovementStarted: view._handScrolled()
        onHeightChanged: followSoon.restart()
        onVisibleChanged: if (list.visible) followSoon.restart()
        ScrollBar.vertical: ScrollBar {
            id: bar
            onPressedChanged: if (bar.pressed) view._handScrolled()
        }

        NumberAnimation {
            id: followMotion
            objectName: "syncedLyricsFollowMotion"
            target: list
            property: "contentY"
            duration: 420
            easing.type: Easing.OutCubic
            onFinished: settleSoon.restart()
        }

        delegate: Item {
            id: row
            objectName: "lyricRow"

            required property int index
            required property string text
            required property real timeMs

            readonly property bool active: row.index === lines.currentIndex
            readonly property bool past: lines.currentIndex >= 0 && row.index < lines.currentIndex
            readonly property bool pause: row.text === ""
            readonly property color tint: row.active ? CvThemeContext.palette.text : CvThemeContext.palette.textMuted

            width: ListView.view.width
            height: box.height

            Rectangle {
                id: box
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 32
                height: Math.max(row.pause ? 0 : 52, (row.pause ? note.height : line.implicitHeight) + 16)
                radius: 10
                color: row.active ? Qt.alpha(CvThemeContext.palette.text, 0.08) : "transparent"
                Behavior on color { ColorAnimation { duration: 260; easing.type: Easing.OutQuad } }
                Behavior on height { NumberAnimation { duration: 260; easing.type: Easing.OutQuad } }

                Text {
                    id: line
                    objectName: "lyricRowText"
                    visible: !row.pause
                    anchors.centerIn: parent
                    width: parent.width - 24
                    text: row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.6
                    font.family: CvThemeContext.textTheme.bodyLarge.font.family
                    font.pixelSize: row.active ? 20 : 15.5
                    font.weight: row.active ? Font.Bold : Font.Medium
                    color: row.tint
                    opacity: row.past ? 0.55 : 1
                    Behavior on font.pixelSize { NumberAnimation { duration: 260; easing.type: Easing.OutQuad } }
                    Behavior on color { ColorAnimation { duration: 260; easing.type: Easing.OutQuad } }
                    Behavior on opacity { NumberAnimation { duration: 260; easing.type: Easing.OutQuad } }
                }
                CvIcon {
                    id: note
                    objectName: "lyricRowPause"
                    visible: row.pause
                    anchors.centerIn: parent
                    name: "music_note"
                    size: 20
                    color: row.tint
                    Behavior on color { ColorAnimation { duration: 260; easing.type: Easing.OutQuad } }
                }
                CvTapArea {
                    anchors.fill: parent
                    onTapped: view.seekTo(row.timeMs)
                }
            }
        }
    }

    Flickable {
        id: plain
        objectName: "syncedLyricsPlain"
        anchors.fill: parent
        visible: !view.following && !lines.empty
        contentWidth: width
        contentHeight: plainText.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TextEdit {
            id: plainText
            objectName: "syncedLyricsPlainText"
            y: 24
            x: 16
            width: plain.width - 32
            // Only while shown: kept behind the timed lines, each new lyric would be laid out
            // whole on the UI thread.
            text: plain.visible ? lines.plainText : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            font: CvThemeContext.textTheme.bodyMedium.font
            color: CvThemeContext.palette.text
            selectionColor: Qt.alpha(CvThemeContext.palette.accent, 0.4)
            selectedTextColor: CvThemeContext.palette.text

            // The usual copy menu of selectable text, on a right click.
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint) => copyMenu.popup(plainText, eventPoint.position)
            }
            Menu {
                id: copyMenu
                objectName: "syncedLyricsCopyMenu"
                MenuItem {
                    objectName: "syncedLyricsCopy"
                    text: PlayerTexts.copy
                    enabled: plainText.selectedText !== ""
                    onTriggered: plainText.copy()
                }
                MenuItem {
                    objectName: "syncedLyricsSelectAll"
                    text: PlayerTexts.selectAllText
                    onTriggered: plainText.selectAll()
                }
            }
        }
        TextLineSpacing {
            document: plainText.textDocument
            factor: 2.0
        }
    }
}
