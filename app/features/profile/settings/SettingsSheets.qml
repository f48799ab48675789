pragma Singleton
import QtQuick
import QtQuick.Templates as T
import Lirafon.Profile

// The openers of the settings pages' sheets; each takes an item of the window that shows it.
QtObject {
    readonly property Component _qualityPicker: Component {
        QualityPickerSheet {}
    }

    // The quality picker: `current` is a quality's key or "" for automatic choice, `onPick` gets
    // the chosen key ("" for automatic choice).
    function pickQuality(context: Item, current: string, onPick: var, title: string, autoLabel: string,
                         autoSubtitle: string) {
        const sheet = _qualityPicker.createObject(context.T.Overlay.overlay, {
            heading: title,
            current: current,
            autoLabel: autoLabel,
            autoSubtitle: autoSubtitle
        }) as QualityPickerSheet
        sheet.picked.connect(onPick)
        sheet.open()
    }
}
