import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The page of /profile/edit: the public parts of the account in one form, with the picture above
// it. The fields start from the signed-in user as it was when the page opened; saving sends them
// and closes the page.
CvAppBarPage {
    id: screen
    objectName: "editProfileScreen"

    readonly property string heading: "ویرایش پروفایل"
    readonly property string saveLabel: "ذخیره"
    readonly property string saveChangesLabel: "ذخیره تغییرات"
    readonly property string nameLabel: "نام نمایشی"
    readonly property string nicknameLabel: "نام مستعار"
    readonly property string emailLabel: "ایمیل"
    readonly property string cityLabel: "شهر"
    readonly property string aboutLabel: "دربارهٔ من"
    readonly property string phoneLabel: "شمارهٔ موبایل"
    readonly property string phoneHint: "شمارهٔ موبایل کلید ورود است و از اپ تغییر نمی‌کند."
    readonly property string publicLabel: "پروفایل عمومی"
    readonly property string publicHint: "اگر روشن باشد، دیگران می‌توانند پروفایلت را ببینند."
    readonly property string passwordLabel: "تغییر رمز عبور"

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property var user: _auth.value && _auth.value.isSignedIn ? _auth.value.user : null
    readonly property EditProfileState editor: EditProfileState {
        onSaved: if (Router.canPop) Router.pop()
    }
    // The side margins: the content is 620 wide on a window wider than 652.
    readonly property real side: width > 652 ? (width - 620) / 2 : 16

    function save() {
        const nameOk = nameField.validate()
        const emailOk = emailField.validate()
        if (nameOk && emailOk)
            editor.save(nameField.text, nicknameField.text, emailField.text, cityField.text, aboutField.text,
                        publicSwitch.checked)
    }

    title: heading
    actions: [
        CvButton {
            objectName: "editProfileSave"
            visible: screen.user !== null
            kind: "text"
            label: screen.saveLabel
            busy: screen.editor.saving
            enabled: !screen.editor.saving
            onClicked: screen.save()
        }
    ]

    Flickable {
        id: list
        objectName: "editProfileList"
        anchors.fill: parent
        visible: screen.user !== null
        contentWidth: width
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            objectName: "editProfileForm"
            x: screen.side
            width: list.width - 2 * screen.side
            topPadding: 16
            bottomPadding: 32
            spacing: 16

            AvatarPicker {
                anchors.horizontalCenter: parent.horizontalCenter
                // 20 below the picture, the column's 16 with these.
                bottomPadding: 4
                user: screen.user
                busy: screen.editor.avatarBusy
                removable: !!screen.user && screen.user.avatar !== ""
                onPickRequested: screen.editor.pickAvatar()
                onRemoveRequested: screen.editor.removeAvatar(screen)
            }
            CvTextField {
                id: nameField
                objectName: "editName"
                width: parent.width
                label: screen.nameLabel
                icon: "badge"
                validator: text => screen.editor.nameProblem(text)
                Component.onCompleted: text = screen.user ? screen.user.displayName : ""
            }
            CvTextField {
                id: nicknameField
                objectName: "editNickname"
                width: parent.width
                label: screen.nicknameLabel
                icon: "alternate_email"
                Component.onCompleted: text = screen.user ? screen.user.nickname : ""
            }
            CvTextField {
                id: emailField
                objectName: "editEmail"
                width: parent.width
                label: screen.emailLabel
                icon: "mail"
                leftToRight: true
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validator: text => screen.editor.emailProblem(text)
                Component.onCompleted: text = screen.user ? screen.user.email : ""
            }
            CvTextField {
                id: cityField
                objectName: "editCity"
                width: parent.width
                label: screen.cityLabel
                icon: "location_city"
                Component.onCompleted: text = screen.user ? screen.user.city : ""
            }
            CvTextArea {
                id: aboutField
                objectName: "editAbout"
                width: parent.width
                label: screen.aboutLabel
                icon: "notes"
                lines: 3
                Component.onCompleted: text = screen.user ? screen.user.description : ""
            }
            CvTextField {
                objectName: "editPhone"
                visible: !!screen.user && screen.user.phone !== ""
                width: parent.width
                label: screen.phoneLabel
                icon: "phone"
                helpText: screen.phoneHint
                leftToRight: true
                enabled: false
                text: screen.user ? screen.user.phone : ""
            }
            Item {
                width: parent.width
                height: Math.max(56, publicTexts.implicitHeight + 16)

                Column {
                    id: publicTexts
                    anchors.left: parent.left
                    anchors.right: publicSwitch.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        text: screen.publicLabel
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        font: CvThemeContext.textTheme.bodyLarge.font
                        color: CvThemeContext.palette.text
                    }
                    Text {
                        width: parent.width
                        text: screen.publicHint
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        font: CvThemeContext.textTheme.bodySmall.font
                        color: CvThemeContext.palette.textMuted
                    }
                }
                CvSwitch {
                    id: publicSwitch
                    objectName: "editPublic"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Component.onCompleted: checked = !!screen.user && screen.user.profilePublic
                }
            }
            Row {
                width: parent.width
                spacing: 12

                CvButton {
                    id: passwordButton
                    objectName: "editChangePassword"
                    height: 48
                    kind: "outlined"
                    icon: "lock"
                    label: screen.passwordLabel
                    onClicked: AccountSheets.showChangePasswordSheet(screen)
                }
                CvButton {
                    objectName: "editProfileSaveChanges"
                    width: parent.width - passwordButton.width - 12
                    height: 48
                    label: screen.saveChangesLabel
                    busy: screen.editor.saving
                    enabled: !screen.editor.saving
                    onClicked: screen.save()
                }
            }
        }
    }
}
