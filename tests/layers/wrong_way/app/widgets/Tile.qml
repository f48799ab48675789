import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

Item {}
