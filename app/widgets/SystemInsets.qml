pragma Singleton

import QtQuick

// The part of the window the system draws over, which a bar along that edge keeps clear of. A
// desktop window has none, so the insets are zero; the bars still ask here, so that a platform
// with such an area changes this file alone.
QtObject {
    readonly property real bottom: 0
}
