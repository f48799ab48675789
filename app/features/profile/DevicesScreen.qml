import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Profile

// The page of /devices: the devices on which the account is signed in (the active ones, in the
// service's order), each with a way to sign it out, and a way to sign out of all of them; pulled
// down, it asks the service again.
CvAppBarPage {
    id: screen
    objectName: "devicesScreen"

    readonly property string heading: "دستگاه‌های فعال"
    readonly property string noneTitle: "دستگاه فعالی نیست"
    readonly property string logoutAllLabel: "خروج از همهٔ دستگاه‌ها"

    readonly property Holder devices: Holder { provider: "devicesProvider" }
    readonly property DevicesScreenState devicesState: DevicesScreenState {}
    readonly property bool failed: !devices.loading && devices.error !== ""

    title: heading

    Loader {
        anchors.fill: parent
        sourceComponent: screen.failed ? failure
                       : screen.devices.value === undefined || screen.devices.value === null ? skeleton
                       : screen.devicesState.activeCount === 0 ? none
                       : list
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton

        SkeletonTrackList { count: 4 }
    }
    Component {
        id: failure

        CvEmptyState {
            objectName: "devicesError"
            icon: "cloud_off"
            title: screen.devices.error
            action: () => screen.devices.invalidate()
        }
    }
    Component {
        id: none

        CvEmptyState {
            objectName: "devicesNone"
            icon: "devices"
            title: screen.noneTitle
        }
    }
    Component {
        id: list

        Item {
            ListView {
                id: rows
                objectName: "devicesList"
                anchors.fill: parent
                boundsBehavior: Flickable.DragOverBounds
                model: screen.devicesState.activeDevices
                header: Text {
                    objectName: "devicesNote"
                    x: CvCenteredPadding.side(rows.width) + 16
                    width: rows.width - 2 * x
                    topPadding: 12
                    bottomPadding: 12
                    text: screen.devicesState.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: CvThemeContext.textTheme.bodySmall.font
                    color: CvThemeContext.palette.textMuted
                }
                delegate: DeviceTile {
                    required property var record
                    x: CvCenteredPadding.side(rows.width)
                    width: rows.width - 2 * x
                    device: record
                    shownName: screen.devicesState.shownName(record)
                    details: screen.devicesState.details(record)
                    icon: screen.devicesState.platformIcon(record.platform)
                    onLogoutRequested: screen.devicesState.logoutOne(screen, record)
                }
                footer: Item {
                    width: rows.width
                    height: logoutAll.height + 16 + 32

                    CvButton {
                        id: logoutAll
                        objectName: "devicesLogoutAll"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 16
                        width: Math.min(parent.width - 32, 420)
                        kind: "outlined"
                        icon: "logout"
                        label: screen.logoutAllLabel
                        onClicked: screen.devicesState.logoutAll(screen)
                    }
                }
            }
            PullToRefresh {
                anchors.fill: parent
                flickable: rows
                refreshing: screen.devices.loading
                onRefreshRequested: screen.devices.refresh()
            }
        }
    }
}
