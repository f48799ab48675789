import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// One notification: its picture, or its kind's icon in a tinted circle; the title (bolder, with a
// dot, while unread), the message and the date; a chevron when it leads somewhere. Unread rows
// are tinted, and the tint fades when the row is read.
Item {
    id: row
    objectName: "notificationRow"

    // An AppNotification.
    required property var notification
    signal tapped()

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}
    readonly property string kindIcon: {
        switch (notification.type) {
        case "success": return "check_circle_outline"
        case "warning": return "warning_amber"
        case "error": return "error_outline"
        case "release": return "album"
        }
        return "notifications_none"
    }
    readonly property color kindColor: {
        switch (notification.type) {
        // The tertiary colour is a deep green in both themes: on a dark page it is lightened to be seen.
        case "warning": return CvThemeContext.palette.isDark ? Qt.lighter(CvThemeContext.palette.tertiary, 2.8)
                                                             : CvThemeContext.palette.tertiary
        case "error": return CvThemeContext.palette.accent
        }
        return CvThemeContext.palette.secondary
    }

    implicitHeight: content.implicitHeight + 32

    Rectangle {
        objectName: "notificationTint"
        anchors.fill: parent
        color: row.notification.isRead ? "transparent" : Qt.alpha(CvThemeContext.palette.accent, 0.06)
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: row.notification.image !== "" ? 48 : 40
            implicitHeight: implicitWidth

            CvImage {
                objectName: "notificationImage"
                anchors.fill: parent
                visible: row.notification.image !== ""
                source: row.notification.image
                radius: 10
                placeholderIcon: "music_note"
            }
            Rectangle {
                objectName: "notificationKind"
                anchors.fill: parent
                visible: row.notification.image === ""
                radius: width / 2
                color: Qt.alpha(row.kindColor, 0.16)

                CvIcon {
                    objectName: "notificationKindIcon"
                    anchors.centerIn: parent
                    name: row.kindIcon
                    size: 20
                    color: row.kindColor
                }
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Row {
                width: parent.width
                spacing: 8

                Text {
                    id: title
                    objectName: "notificationTitle"
                    width: Math.min(implicitWidth, parent.width - (dot.visible ? dot.width + 8 : 0))
                    text: row.notification.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.family: CvThemeContext.textTheme.bodyMedium.font.family
                    font.pixelSize: CvThemeContext.textTheme.bodyMedium.font.pixelSize
                    font.weight: row.notification.isRead ? Font.Normal : Font.DemiBold
                    color: CvThemeContext.palette.text
                }
                Rectangle {
                    id: dot
                    objectName: "notificationUnreadDot"
                    visible: !row.notification.isRead
                    y: (Math.min(title.height, titleMetrics.height) - height) / 2
                    width: 8
                    height: 8
                    radius: 4
                    color: CvThemeContext.palette.accent
                }
                FontMetrics {
                    id: titleMetrics
                    font: title.font
                }
            }
            Text {
                objectName: "notificationMessage"
                width: parent.width
                visible: row.notification.message !== ""
                text: row.notification.message
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            Text {
                objectName: "notificationDate"
                width: parent.width
                text: row.numbers.cvDate(row.notification.dateJalali, row.notification.createdAt)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font: CvThemeContext.textTheme.labelSmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
        CvMirroredIcon {
            Layout.alignment: Qt.AlignVCenter
            visible: row.notification.deeplink !== ""
            // chevron_right, mirrored: it points along the reading direction.
            name: "chevron_right"
            size: 20
            color: CvThemeContext.palette.textMuted
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
