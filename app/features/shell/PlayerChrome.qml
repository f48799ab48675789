import QtQuick
import Lirafon.Shell

// The frame of a page pushed over the shell: the same navigation as the shell, without a current
// section, so every page has the client's surroundings at every width.
AdaptiveFrame {
    objectName: "playerChrome"
    shell: null
}
