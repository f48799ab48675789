import QtQuick
import QtQuick.Layouts
import Lirafon.Core

// A side column of the desktop player: its title over a body that fills the rest.
ColumnLayout {
    id: column

    property string title
    default property alias body: bodyPlace.data

    spacing: 12

    Text {
        Layout.fillWidth: true
        text: column.title
        font.family: CvThemeContext.textTheme.titleMedium.font.family
        font.pixelSize: CvThemeContext.textTheme.titleMedium.font.pixelSize
        font.bold: true
        color: CvThemeContext.palette.text
    }
    Item {
        id: bodyPlace
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
