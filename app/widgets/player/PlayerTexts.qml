pragma Singleton

import QtQuick

// The tooltips of the player's transport buttons.
QtObject {
    readonly property string play: "پخش"
    readonly property string pause: "توقف"
    readonly property string next: "بعدی"
}
