pragma Singleton
import QtQuick
import QtQuick.Controls
import Lirafon.Profile

// Opens the visualizer style picker over the window of `context`.
QtObject {
    readonly property Component _sheet: Component {
        VizPickerSheet {}
    }

    // Returns the sheet, whose `closed` signal tells when it is gone.
    function showVizPicker(context) {
        const sheet = _sheet.createObject(context.Overlay.overlay)
        sheet.open()
        return sheet
    }
}
