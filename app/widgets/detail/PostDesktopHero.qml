import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The 420-pixel header of the desktop shell's post and playlist pages: the cover blurred behind a
// gradient, the cover square, and beside it the title, the artists, the facts and a row of the
// kind badge and the page's actions; the page's corner button at the top end.
Item {
    id: hero
    objectName: "postDesktopHero"

    property Item coverView: null
    property string title
    property string subtitle
    // ArtistRef values that a tap on the subtitle opens.
    property var artists: []
    property string cover
    property string label
    property var facts: []
    property Item actions: null
    property Item trailing: null

    implicitHeight: DetailHeaderMetrics.heroHeight
    height: implicitHeight
    clip: true

    Image {
        objectName: "postDesktopHeroBackground"
        anchors.fill: parent
        source: DetailHeaderMetrics.background(hero.cover, true)
        visible: hero.cover !== ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.alpha(CvThemeContext.palette.tertiary, 0.45) }
            GradientStop { position: 0.6; color: Qt.alpha(CvThemeContext.palette.background, 0.62) }
            GradientStop { position: 1; color: CvThemeContext.palette.background }
        }
    }
    Item {
        objectName: "postDesktopHeroCorner"
        // The top end: the left in the right-to-left layout, the right in a left-to-right scope.
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 40
        width: childrenRect.width
        height: childrenRect.height
        children: hero.trailing ? [hero.trailing] : []
    }
    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.bottomMargin: 24
        spacing: 32

        DetailCover {
            id: coverSquare
            anchors.bottom: parent.bottom
            side: 248
            radius: 16
            shadowOffset: 16
            shadowBlur: 46
            shadowStrength: 0.55
            source: hero.cover
            coverView: hero.coverView
        }
        Column {
            objectName: "postDesktopHeroInfo"
            anchors.bottom: parent.bottom
            width: parent.width - coverSquare.width - parent.spacing

            Text {
                objectName: "postDesktopHeroTitle"
                width: parent.width
                text: hero.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.15
                font.family: "Poppins"
                font.pixelSize: 40
                font.weight: Font.Bold
                color: "white"
            }
            Item {
                width: 1
                height: 8
                visible: hero.subtitle !== ""
            }
            ArtistNameText {
                objectName: "postDesktopHeroArtists"
                // At the start of the line: the right in the right-to-left layout.
                anchors.left: parent.left
                width: Math.min(parent.width, implicitWidth)
                visible: hero.subtitle !== ""
                text: hero.subtitle
                artists: hero.artists
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.bodyLarge.font.family
                font.pixelSize: 18
                color: CvThemeContext.palette.text
            }
            Item {
                width: 1
                height: 4
                visible: hero.facts.length > 0
            }
            Text {
                objectName: "postDesktopHeroFacts"
                width: parent.width
                visible: hero.facts.length > 0
                text: hero.facts.join(" • ")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            Item {
                width: 1
                height: 16
            }
            Row {
                width: parent.width
                spacing: 16

                Rectangle {
                    id: badge
                    objectName: "postDesktopHeroBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeRow.implicitWidth + 24
                    height: badgeRow.implicitHeight + 16
                    radius: 10
                    color: Qt.alpha(CvThemeContext.palette.surface, 0.7)
                    border.width: 1
                    border.color: Qt.alpha(CvThemeContext.palette.border, 0.5)

                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 8

                        CvIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "library_music"
                            size: 17
                            color: CvThemeContext.palette.secondary
                        }
                        Text {
                            objectName: "postDesktopHeroLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: hero.label
                            textFormat: Text.PlainText
                            font: CvThemeContext.textTheme.labelLarge.font
                            color: CvThemeContext.palette.text
                        }
                    }
                }
                // As wide as the actions on one line, beside the badge; they wrap when the line
                // runs out.
                Item {
                    id: actionsSlot
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(hero.actions ? hero.actions.implicitWidth : 0, parent.width - badge.width - parent.spacing)
                    height: hero.actions ? hero.actions.height : 0
                    children: hero.actions ? [hero.actions] : []
                }
                Binding {
                    target: hero.actions
                    property: "width"
                    value: actionsSlot.width
                    when: hero.actions !== null
                }
            }
        }
    }
}
