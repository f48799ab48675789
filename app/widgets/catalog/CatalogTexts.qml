pragma Singleton

import QtQuick

// The catalog rows' own texts.
QtObject {
    readonly property string viewAll: "View all"
}
