import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The rows of the about group: the questions page, the update check, the legal pages the
// configuration names, and the version (last, no action).
Column {
    id: rows

    required property Item screen
    required property SettingsState settings

    readonly property string faqTitle: "سوالات متداول"
    readonly property string updateTitle: "بررسی به‌روزرسانی"
    readonly property string termsTitle: "قوانین و مقررات"
    readonly property string privacyTitle: "حریم خصوصی"
    readonly property string versionTitle: "نسخهٔ اپلیکیشن"

    readonly property Holder _config: Holder { provider: "appConfigProvider" }
    // Only a loaded configuration names legal pages.
    readonly property var _legal: _config.value ? _config.value.legal : null
    readonly property string _terms: _legal ? _legal.terms : ""
    readonly property string _privacy: _legal ? _legal.privacy : ""

    // The configuration's own value goes along as it is (a page of any host, or the HTML
    // itself); a location alone carries only links of the service's own site.
    function _openLegal(title: string, url: string) {
        Router.push(Locations.build(["legal"], { title: title }), url)
    }

    width: parent ? parent.width : 0

    ProfileTile {
        objectName: "faqTile"
        width: parent.width
        icon: "help_outline"
        title: rows.faqTitle
        action: () => Router.push(Locations.faq())
    }
    ProfileTile {
        objectName: "updateCheckTile"
        width: parent.width
        icon: "system_update"
        title: rows.updateTitle
        action: () => rows.settings.checkForUpdate(rows.screen)
    }
    ProfileTile {
        objectName: "termsTile"
        visible: rows._terms !== ""
        width: parent.width
        icon: "gavel"
        title: rows.termsTitle
        action: () => rows._openLegal(rows.termsTitle, rows._terms)
    }
    ProfileTile {
        objectName: "privacyTile"
        visible: rows._privacy !== ""
        width: parent.width
        icon: "privacy_tip"
        title: rows.privacyTitle
        action: () => rows._openLegal(rows.privacyTitle, rows._privacy)
    }
    ProfileTile {
        objectName: "versionTile"
        width: parent.width
        icon: "info"
        title: rows.versionTitle
        subtitle: SettingsLabels.shownVersion()
        // An empty trailing part: the row has no action and shows no chevron.
        trailing: Component { Item {} }
    }
}
