import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Reels

// A reel's comments in a tall sheet (70 % of the window, dragged between 40 and 95 %): the list,
// refreshed by a pull and continued near its end, over the composer, or over a sign-in prompt
// for a guest. When it closes, the reel's comment count in the feeds follows the comments.
PlayerSheetFrame {
    id: sheet
    objectName: "reelCommentsSheet"

    property real reelId: 0
    // The feed of the page that opened the sheet.
    property reelsFilter feed

    readonly property ReelCommentsState comments: ReelCommentsState {
        reelId: sheet.reelId
        feed: sheet.feed
    }
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}

    openShare: 0.7
    minShare: 0.4
    maxShare: 0.95
    surface: CvThemeContext.palette.surface

    onClosed: sheet.comments.syncCounts()

    Connections {
        target: sheet.comments
        function onSent() { composer.clear() }
    }

    Text {
        id: title
        objectName: "reelCommentsTitle"
        anchors.left: parent.left
        anchors.leftMargin: 20
        y: 4
        text: sheet.comments.title
        textFormat: Text.PlainText
        font.weight: Font.Bold
        font.pixelSize: 17 * CvTextScale.factor
        color: CvThemeContext.palette.text
    }

    Item {
        id: area
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top

        CvSpinner {
            anchors.centerIn: parent
            width: 32
            height: 32
            color: CvThemeContext.palette.text
            visible: sheet.comments.view === ReelCommentsState.Loading
        }
        CvEmptyState {
            objectName: "reelCommentsFailure"
            anchors.fill: parent
            visible: sheet.comments.view === ReelCommentsState.Failure
            icon: "cloud_off"
            title: sheet.comments.errorText
            action: () => sheet.comments.refresh()
        }
        CvEmptyState {
            objectName: "reelCommentsEmpty"
            anchors.fill: parent
            visible: sheet.comments.view === ReelCommentsState.Empty
            icon: "chat_bubble_outline"
            title: sheet.comments.emptyTitle
            subtitle: sheet.comments.emptySubtitle
        }
        ListView {
            id: list
            objectName: "reelCommentsList"
            anchors.fill: parent
            visible: sheet.comments.view === ReelCommentsState.List
            clip: true
            model: sheet.comments.comments
            // The sheet's content is made inside the frame's own item, so its delegates cannot be
            // bound to this file; they reach the sheet and the list by id.
            // qmllint disable unqualified
            delegate: CommentTile {
                required property var record
                width: list.width
                comment: record
                numbers: sheet._numbers
            }
            footer: Item {
                objectName: "reelCommentsMore"
                width: list.width
                height: sheet.comments.hasMore ? 48 : 0
                visible: sheet.comments.hasMore

                CvSpinner {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    color: CvThemeContext.palette.text
                }
            }
            // qmllint enable unqualified
            onContentYChanged: sheet.comments.scrolled(list.contentY - list.originY, list.contentHeight - list.height)
        }
        PullToRefresh {
            anchors.fill: parent
            flickable: list
            visible: list.visible
            refreshing: sheet.comments.refreshing
            onRefreshRequested: sheet.comments.refresh()
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: sheet.comments.signedIn ? composer.implicitHeight : prompt.implicitHeight

        CvComposeBox {
            id: composer
            objectName: "reelComposer"
            anchors.fill: parent
            visible: sheet.comments.signedIn
            hint: sheet.comments.hint
            sendTooltip: sheet.comments.sendTooltip
            maximumLength: 5000
            sending: sheet.comments.sending
            onSendRequested: (text) => sheet.comments.send(text)
        }
        Rectangle {
            id: prompt
            objectName: "reelSignInPrompt"
            anchors.fill: parent
            visible: !sheet.comments.signedIn
            implicitHeight: 64 + SystemInsets.bottom
            color: CvThemeContext.palette.surface

            Rectangle {
                width: parent.width
                height: 1
                color: Qt.alpha(CvThemeContext.palette.border, 0.5)
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: signIn.left
                anchors.rightMargin: 12
                y: (64 - height) / 2
                text: sheet.comments.signInPrompt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            CvButton {
                id: signIn
                objectName: "reelSignIn"
                anchors.right: parent.right
                anchors.rightMargin: 16
                y: (64 - height) / 2
                label: sheet.comments.signInText
                onClicked: {
                    sheet.close()
                    Router.push(Locations.auth())
                }
            }
        }
    }
}
