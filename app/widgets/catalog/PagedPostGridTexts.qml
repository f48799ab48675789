pragma Singleton

import QtQuick

// The texts of the paged post grid.
QtObject {
    readonly property string empty: "چیزی برای نمایش نیست"
}
