import QtQuick
import Lirafon.Widgets

// Wraps the desktop post page and the desktop track lists so that their track tables read left to
// right inside the right-to-left interface.
CvLtrRow {
    objectName: "postDesktopScope"
}
