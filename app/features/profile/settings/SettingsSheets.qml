pragma Singleton
import QtQuick
import QtQuick.Templates as T

// The openers of the settings pages' sheets; each takes an item of the window that shows it.
QtObject {
    // The sheet imports this module, whose singleton this is: it is loaded by address on first
    // use, as naming it here would make the module's types depend on themselves.
    property Component _qualityPicker: null

    // The quality picker: `current` is a quality's key or "" for automatic choice, `onPick` gets
    // the chosen key ("" for automatic choice).
    function pickQuality(context: Item, current: string, onPick: var, title: string, autoLabel: string,
                         autoSubtitle: string) {
        if (!_qualityPicker)
            _qualityPicker = Qt.createComponent("QualityPickerSheet.qml")
        if (_qualityPicker.status !== Component.Ready) {
            console.warn(_qualityPicker.errorString())
            return
        }
        const sheet = _qualityPicker.createObject(context.T.Overlay.overlay, {
            heading: title,
            current: current,
            autoLabel: autoLabel,
            autoSubtitle: autoSubtitle
        })
        sheet.picked.connect(onPick) // qmllint disable type
        sheet.open() // qmllint disable type
    }
}
