import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The dark red bar shown while the client runs on its stored configuration; its retry fetches the
// configuration again. Online it takes no space at all.
Rectangle {
    id: banner
    objectName: "offlineBanner"

    readonly property string message: "اتصال اینترنت برقرار نیست"
    readonly property string retryLabel: "تلاش مجدد"
    readonly property Holder _offline: Holder { provider: "offlineModeProvider" }
    readonly property Holder _config: Holder { provider: "appConfigProvider" }
    readonly property bool offline: _offline.value === true

    visible: offline
    implicitHeight: offline ? 44 : 0
    Layout.preferredHeight: implicitHeight
    color: "#3A1418"

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#6E2630"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 10

        CvIcon {
            name: "wifi_off"
            size: 19
            color: "#FF7A7A"
        }
        Text {
            Layout.fillWidth: true
            text: banner.message
            color: "#FF9B9B"
            font.pixelSize: 13 * CvTextScale.factor
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            objectName: "offlineRetry"
            Layout.rightMargin: 8
            text: banner.retryLabel
            color: "#FFB3B3"
            font.pixelSize: 12 * CvTextScale.factor
            font.weight: Font.DemiBold

            CvTapArea {
                anchors.fill: parent
                anchors.margins: -8
                onTapped: banner._config.invalidate()
            }
        }
    }
}
