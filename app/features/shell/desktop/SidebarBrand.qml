import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The brand at the head of the sidebar: the service's logo, or the brand mark with the product
// name. The logo's loader makes the fallback outside this file's context, so its components are not
// bound to it.
AppLogo {
    objectName: "sidebarBrand"
    logoHeight: 34
    logoWidth: 196
    fallback: Component {
        Row {
            spacing: 12
            CvBrandMark { size: 34 }
            Text {
                objectName: "sidebarProductName"
                anchors.verticalCenter: parent.verticalCenter
                text: Product.name
                font: CvThemeContext.textTheme.titleMedium.font
                color: CvThemeContext.textTheme.titleMedium.color
            }
        }
    }
}
