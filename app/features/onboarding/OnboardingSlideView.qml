import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Onboarding

// One onboarding slide: its picture when it has one, then its title and text, centred. The space
// above the title stays when there is no picture.
Item {
    id: view
    objectName: "onboardingSlide"

    property var slide

    readonly property var _text: CvThemeContext.textTheme

    Column {
        id: column
        objectName: "onboardingSlideColumn"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)

        CvImage {
            objectName: "onboardingSlideImage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.slide.image !== ""
            width: 250
            height: 250
            radius: 36
            source: view.slide.image
            placeholderIcon: "music_note"
        }
        Item {
            width: 1
            height: 44
        }
        Text {
            objectName: "onboardingSlideTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.slide.title
            font: view._text.headlineSmall.font
            color: view._text.headlineSmall.color
            lineHeight: view._text.headlineSmall.lineHeight
            lineHeightMode: Text.ProportionalHeight
        }
        Item {
            width: 1
            height: 12
        }
        Text {
            objectName: "onboardingSlideText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.slide.text
            font: view._text.bodyMedium.font
            color: CvThemeContext.palette.textMuted
            lineHeight: view._text.bodyMedium.lineHeight
            lineHeightMode: Text.ProportionalHeight
        }
    }
}
