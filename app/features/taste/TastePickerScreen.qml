import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Taste

// The screen of /taste: popular artists to pick from, paged as the list scrolls, with a search by
// name; continuing follows the picks and goes home. With nothing to pick from, or a list that
// cannot be loaded, the screen leaves by itself without showing anything. Three columns at every
// width; a wide window centres them in at most 560 pixels.
Rectangle {
    id: screen
    objectName: "tastePickerScreen"

    readonly property TastePickerScreenState taste: TastePickerScreenState {}
    readonly property Holder popular: Holder { provider: "popularArtistsProvider" }
    // The popular artists' paging (a PageInfo) once the first page has arrived.
    readonly property var page: popular.value
    readonly property bool failed: popular.error !== "" && !page
    readonly property bool nothingToPick: !!page && page.count === 0 && !page.hasMore
    readonly property bool showsPicker: !!page && !nothingToPick

    color: CvThemeContext.palette.background

    CvSpinner {
        objectName: "tasteLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: !screen.page && !screen.failed
        color: CvThemeContext.palette.accent
    }

    AfterFirstFrame {
        objectName: "tasteAutoBypass"
        armed: screen.failed || screen.nothingToPick
        onFire: screen.taste.bypass()
    }

    ColumnLayout {
        objectName: "tastePicker"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 28
        anchors.bottomMargin: 20
        width: Math.min(parent.width - 40, 560)
        spacing: 14
        visible: screen.showsPicker

        Text {
            Layout.fillWidth: true
            text: "خواننده‌های محبوبت را انتخاب کن"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.headlineSmall.font
            color: CvThemeContext.palette.text
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: -6
            text: "اختیاری است — هر چند تا که دوست داری انتخاب کن تا پیشنهادها شخصی شوند."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodyMedium.font
            color: CvThemeContext.palette.textMuted
        }
        CvSearchField {
            id: search
            objectName: "tasteSearchField"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            hint: "جستجوی نام خواننده…"
            onEdited: (text) => screen.taste.searchEdited(text)
            onSubmitted: (text) => screen.taste.applyQuery(text)
            onCleared: screen.taste.clearSearch()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TastePopularGrid {
                anchors.fill: parent
                visible: !screen.taste.searching
                taste: screen.taste
                popular: screen.popular
            }
            TasteSearchResults {
                anchors.fill: parent
                visible: screen.taste.searching
                taste: screen.taste
            }
        }
        CvGradientButton {
            objectName: "tasteContinueButton"
            Layout.fillWidth: true
            expanded: true
            label: screen.taste.buttonLabel
            enabled: !screen.taste.busy
            onClicked: screen.taste.finish()
        }
    }

    Connections {
        target: screen.taste
        function onFieldCleared() { search.text = "" }
    }
}
