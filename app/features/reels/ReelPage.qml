import QtQuick
import Lirafon.Widgets
import Lirafon.Reels

// One reel's page. Narrow windows: the video fills the page, shaded from the bottom, with the
// reel's texts and a column of actions over it. From 600 wide: left to right, the up-next posters,
// the video as a phone-sized card and a side panel with the texts and a row of actions.
Item {
    id: reelPage
    objectName: "reelPage"

    required property var record
    required property int index
    required property ReelsScreenState page

    readonly property bool wide: ReelRules.wide(reelPage.Window.width > 0 ? reelPage.Window.width : reelPage.width)

    signal jump(int index)

    // The pages made beside the one shown are out of sight: their buttons are no Tab stops.
    enabled: reelPage.ListView.isCurrentItem

    Item {
        objectName: "reelNarrow"
        anchors.fill: parent
        visible: !reelPage.wide

        ReelVideo {
            anchors.fill: parent
            reel: reelPage.record
            index: reelPage.index
            page: reelPage.page
            active: !reelPage.wide
        }
        // Darkens the lower half, where the texts stand.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.87) }
            }
        }
        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            anchors.bottomMargin: 12 + SystemInsets.bottom
            spacing: 8

            ReelMeta {
                anchors.bottom: parent.bottom
                width: parent.width - actions.width - parent.spacing
                reel: reelPage.record
            }
            ReelActions {
                id: actions
                anchors.bottom: parent.bottom
                vertical: true
                reel: reelPage.record
                page: reelPage.page
            }
        }
    }

    CvLtrRow {
        objectName: "reelWide"
        anchors.centerIn: parent
        visible: reelPage.wide

        Row {
            spacing: 24

            // Four posters stand taller than a short window: the column is cut to the page.
            UpNext {
                anchors.verticalCenter: parent.verticalCenter
                height: Math.min(implicitHeight, reelPage.height - 32)
                clip: true
                page: reelPage.page
                current: reelPage.index
                onJump: (index) => reelPage.jump(index)
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 340
                height: 604
                radius: 16
                color: "black"
                clip: true

                ReelVideo {
                    anchors.fill: parent
                    reel: reelPage.record
                    index: reelPage.index
                    page: reelPage.page
                    active: reelPage.wide
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: 280
                spacing: 16
                // The panel reads in the interface's own direction.
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true

                ReelMeta {
                    width: parent.width
                    reel: reelPage.record
                }
                ReelActions {
                    vertical: false
                    reel: reelPage.record
                    page: reelPage.page
                }
            }
        }
    }
}
