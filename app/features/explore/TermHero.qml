import QtQuick
import Qt5Compat.GraphicalEffects
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The head of a term's page: its picture fading into the page, and near the bottom the kind of
// term, its name and its facts; outside the desktop shell a round back button at the top. Laid
// out left to right on the desktop shell and in the page's direction elsewhere.
Item {
    id: hero
    objectName: "termHero"

    // The Term: name, taxonomy, background and thumbnail are read.
    property var term
    // The facts line ("25 اثر • 3 هنرمند"), or "".
    property string facts

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property real sideInset: hero.desktop ? 40 : 16

    implicitHeight: hero.desktop ? 280 : 220
    clip: true
    LayoutMirroring.enabled: hero.desktop ? false : undefined
    LayoutMirroring.childrenInherit: true

    CvImage {
        objectName: "termHeroPicture"
        anchors.fill: parent
        placeholderIcon: "library_music"
        source: !hero.term ? "" : hero.term.background !== "" ? hero.term.background : hero.term.thumbnail
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.alpha(CvThemeContext.palette.background, 0.3) }
            GradientStop { position: 0.35; color: Qt.alpha(CvThemeContext.palette.background, 0.1) }
            GradientStop { position: 1.0; color: CvThemeContext.palette.background }
        }
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: hero.sideInset
        anchors.rightMargin: hero.sideInset
        anchors.bottomMargin: 24
        spacing: 4

        Text {
            objectName: "termHeroKind"
            width: parent.width
            text: hero.term ? TermPages.kindWord(hero.term.taxonomy) : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 13 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
        Item {
            width: parent.width
            height: name.height

            DropShadow {
                anchors.fill: name
                source: name
                verticalOffset: 2
                radius: 16
                samples: 33
                color: Qt.rgba(0, 0, 0, 0.6)
            }
            Text {
                id: name
                objectName: "termHeroName"
                width: parent.width
                text: hero.term ? hero.term.name : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.15
                font.family: "Poppins, Vazirmatn"
                font.weight: Font.Bold
                font.pixelSize: (hero.desktop ? 46 : 32) * CvTextScale.factor
                color: "white"
            }
        }
        Text {
            objectName: "termHeroFacts"
            width: parent.width
            visible: hero.facts !== ""
            text: hero.facts
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 13 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
    }
    CvCircleBack {
        objectName: "termHeroBack"
        visible: !hero.desktop
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.top: parent.top
        anchors.topMargin: 8
    }
}
