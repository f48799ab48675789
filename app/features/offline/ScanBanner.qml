import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// The strip of a running scan: how far it came over a bar that fills from the left whatever the
// reading direction (a moving bar while files are still being found), and the stop button.
Rectangle {
    id: banner
    objectName: "offlineScanBanner"

    required property OfflineScreenState screenState

    readonly property string searchingText: "در حال جستجوی فایل‌ها…"
    readonly property string stopLabel: "توقف"
    // "پردازش 20 از 30"
    readonly property string processedText: "پردازش "
    readonly property string ofText: " از "

    implicitHeight: 56
    color: CvThemeContext.palette.panel

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: stop.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            objectName: "offlineScanText"
            width: parent.width
            text: banner.screenState.done > 0 ? banner.processedText + banner.screenState.done + banner.ofText + banner.screenState.total
                                               : banner.searchingText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12.5 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
        Item {
            id: bar
            objectName: "offlineScanBar"
            width: parent.width
            height: 3
            clip: true
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            readonly property bool determinate: banner.screenState.total > 0

            Rectangle {
                anchors.fill: parent
                radius: 1.5
                color: Qt.alpha(CvThemeContext.palette.border, 0.35)
            }
            // Two pieces, so the fraction always fills from the start: a sweep that stops keeps
            // the place it stopped at.
            Rectangle {
                objectName: "offlineScanBarFill"
                visible: bar.determinate
                width: parent.width * banner.screenState.progressValue
                height: parent.height
                radius: 1.5
                color: CvThemeContext.palette.accent
            }
            Rectangle {
                objectName: "offlineScanBarSweep"
                visible: !bar.determinate
                width: parent.width * 0.3
                height: parent.height
                radius: 1.5
                color: CvThemeContext.palette.accent

                XAnimator on x {
                    running: !bar.determinate && banner.visible
                    loops: Animation.Infinite
                    from: -bar.width * 0.3
                    to: bar.width
                    duration: 1200
                }
            }
        }
    }
    Text {
        id: stop
        objectName: "offlineScanStop"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        padding: 8
        text: banner.stopLabel
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.labelLarge.font.family
        font.pixelSize: 14 * CvTextScale.factor
        font.weight: Font.DemiBold
        color: CvThemeContext.palette.accent

        CvTapArea {
            anchors.fill: parent
            onTapped: banner.screenState.cancelScan()
        }
    }
}
