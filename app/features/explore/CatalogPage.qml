import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A catalog page: the shared app-bar page with the catalog's larger title.
CvAppBarPage {
    titlePixelSize: 22 * CvTextScale.factor
}
