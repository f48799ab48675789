pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Auth

// The three steps of the password reset, the current one and those before it in the accent.
Row {
    id: dots
    objectName: "stepDots"

    property int current: 0

    spacing: 0

    Repeater {
        model: 3
        Row {
            id: step
            required property int index
            spacing: 0

            Rectangle {
                objectName: "stepBar" + step.index
                visible: step.index > 0
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 2
                color: step.index <= dots.current ? CvThemeContext.palette.accent : CvThemeContext.palette.border
            }
            Rectangle {
                objectName: "stepDot" + step.index
                width: 10
                height: 10
                radius: 5
                color: step.index <= dots.current ? CvThemeContext.palette.accent : CvThemeContext.palette.border
            }
        }
    }
}
