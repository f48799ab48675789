pragma Singleton
import QtQuick
import QtQuick.Templates as T
import Lirafon.Profile

// Opens the visualizer style picker over the window of `context`.
QtObject {
    readonly property Component _sheet: Component {
        VizPickerSheet {}
    }

    // Returns the sheet, whose `closed` signal tells when it is gone.
    function showVizPicker(context: Item) {
        const sheet = _sheet.createObject(context.T.Overlay.overlay) as VizPickerSheet
        sheet.open()
        return sheet
    }
}
