import QtQuick
import Lirafon.Widgets
import Lirafon.Search as Search

Tile {}
