import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One question of the questions page: closed at first; a tap opens it to show the answer.
Column {
    id: row
    objectName: "faqRow"

    required property string question
    required property string answer
    // A 1-pixel line above the row.
    property bool divided: false
    property bool expanded: false

    Rectangle {
        visible: row.divided
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
    Item {
        width: parent.width
        height: Math.max(56, questionText.implicitHeight + 24)

        CvTapArea {
            objectName: "faqQuestion"
            anchors.fill: parent
            onTapped: row.expanded = !row.expanded
        }
        Text {
            id: questionText
            objectName: "faqQuestionText"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: chevron.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: row.question
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodyLarge.font
            color: CvThemeContext.palette.text
        }
        CvIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: row.expanded ? "expand_less" : "expand_more"
            size: 22
            color: CvThemeContext.palette.textMuted
        }
    }
    Text {
        objectName: "faqAnswer"
        visible: row.expanded
        x: 16
        width: parent.width - 32
        bottomPadding: 16
        text: row.answer
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.palette.textMuted
    }
}
