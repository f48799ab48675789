import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Home

// A call-to-action banner: the section's colours as a diagonal gradient (the brand gradient with
// fewer than two), the title, the subtitle and the label in a white pill beside an optional
// picture; a tap anywhere opens the link, and without one the banner is inert. Without a
// call-to-action nothing is drawn.
Item {
    id: banner
    objectName: "ctaBanner"

    property homeSection section

    // A SectionCta, or null without one.
    readonly property var cta: section.cta
    readonly property bool hasCta: cta !== undefined && cta !== null
    readonly property string title: hasCta ? section.title.display : ""

    visible: hasCta
    implicitHeight: hasCta ? box.height + 16 : 0

    Item {
        id: box
        x: 16
        y: 8
        width: banner.width - 32
        height: Math.max(row.implicitHeight, 0) + 40

        CvGradientFill {
            objectName: "ctaBackground"
            anchors.fill: parent
            radius: 16
            gradient: banner.hasCta ? CtaGradient.resolve(banner.cta.gradient, CvThemeContext.palette.brandGradient)
                                    : CvThemeContext.palette.brandGradient
        }
        Row {
            id: row
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40
            spacing: 16

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - (picture.visible ? picture.width + row.spacing : 0)

                Text {
                    objectName: "ctaTitle"
                    width: parent.width
                    visible: text !== ""
                    text: banner.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: CvThemeContext.textTheme.titleMedium.font
                    color: "white"
                }
                Text {
                    objectName: "ctaSubtitle"
                    width: parent.width
                    visible: text !== ""
                    topPadding: 4
                    text: banner.hasCta ? banner.cta.subtitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: CvThemeContext.textTheme.bodySmall.font
                    color: Qt.alpha("white", 0.92)
                }
                Item {
                    width: parent.width
                    height: pill.height + 12
                    visible: label.text !== ""

                    Rectangle {
                        id: pill
                        y: 12
                        width: label.implicitWidth + 28
                        height: label.implicitHeight + 12
                        radius: height / 2
                        color: "white"

                        Text {
                            id: label
                            objectName: "ctaLabel"
                            anchors.centerIn: parent
                            text: banner.hasCta ? banner.cta.label : ""
                            textFormat: Text.PlainText
                            font: CvThemeContext.textTheme.labelMedium.font
                            color: CvThemeContext.palette.accent
                        }
                    }
                }
            }
            CvImage {
                id: picture
                objectName: "ctaPicture"
                anchors.verticalCenter: parent.verticalCenter
                width: 76
                height: 76
                radius: 10
                visible: banner.hasCta && banner.cta.image !== ""
                source: banner.hasCta ? banner.cta.image : ""
            }
        }
        CvTapArea {
            id: area
            radius: 16
            highlightColor: "white"
            objectName: "ctaTapArea"
            anchors.fill: parent
            enabled: banner.hasCta && banner.cta.link !== ""
            onTapped: Deeplink.open(banner.cta.link)
        }
    }
}
