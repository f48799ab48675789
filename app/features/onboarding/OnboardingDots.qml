pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Onboarding

// One dot per page; the current page's dot is wider and in the accent colour.
Row {
    id: dots
    objectName: "onboardingDots"

    property int count
    property int current

    spacing: 6

    Repeater {
        model: dots.count
        delegate: Rectangle {
            required property int index
            objectName: "onboardingDot"
            readonly property bool active: index === dots.current
            width: active ? 22 : 6
            height: 6
            radius: 3
            color: active ? CvThemeContext.palette.accent : CvThemeContext.palette.border

            Behavior on width { NumberAnimation { duration: 220 } }
            Behavior on color { ColorAnimation { duration: 220 } }
        }
    }
}
