import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The rows of the account group: the password, the signed-in devices and deleting the account.
Column {
    id: rows

    required property Item screen

    readonly property string passwordTitle: "تغییر رمز عبور"
    readonly property string devicesTitle: "دستگاه‌های فعال"
    readonly property string deleteTitle: "حذف حساب کاربری"

    width: parent ? parent.width : 0

    ProfileTile {
        objectName: "changePasswordTile"
        width: parent.width
        icon: "lock"
        title: rows.passwordTitle
        action: () => AccountSheets.showChangePasswordSheet(rows.screen)
    }
    ProfileTile {
        objectName: "devicesTile"
        width: parent.width
        icon: "devices"
        title: rows.devicesTitle
        action: () => Router.push(Locations.devices())
    }
    ProfileTile {
        objectName: "deleteAccountTile"
        width: parent.width
        icon: "person_remove"
        title: rows.deleteTitle
        danger: true
        action: () => AccountSheets.showDeleteAccountSheet(rows.screen)
    }
}
