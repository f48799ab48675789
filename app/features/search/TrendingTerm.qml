import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One trending search: its rank from 1, the term on one line and an arrow up and to the right,
// over a thin line. A tap searches for the term.
Item {
    id: row
    objectName: "searchTrendingTerm"

    property int rank
    property string term
    signal tapped()

    implicitHeight: Math.max(termText.implicitHeight, 24) + 22

    CvTapArea {
        anchors.fill: parent
        onTapped: row.tapped()
    }
    Text {
        id: rankText
        objectName: "searchTrendingRank"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        horizontalAlignment: Text.AlignHCenter
        text: String(row.rank)
        textFormat: Text.PlainText
        font.family: "Poppins"
        font.pixelSize: 14 * CvTextScale.factor
        font.weight: Font.Bold
        color: CvThemeContext.palette.accent
    }
    Text {
        id: termText
        objectName: "searchTrendingTermText"
        anchors.left: rankText.right
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignLeft
        text: row.term
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.pixelSize: 14.5 * CvTextScale.factor
        font.weight: Font.DemiBold
        color: CvThemeContext.palette.text
    }
    CvIcon {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "north_east"
        size: 18
        color: CvThemeContext.palette.secondary
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
}
