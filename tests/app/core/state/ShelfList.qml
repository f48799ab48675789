import QtQuick
import Lirafon.Core

ListView {
    id: list

    readonly property HolderModel holder: HolderModel {
        provider: "shelfProvider"
        key: "pop"
    }

    width: 300
    height: 300
    model: holder.model
    delegate: Rectangle {
        required property int index
        required property string title
        required property var record
        readonly property int recordId: record.id

        objectName: "row"
        width: ListView.view.width
        height: 50
    }
}
