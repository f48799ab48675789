import QtQuick
import Lirafon.Widgets
import Lirafon.Search

// What the idle view shows while there are neither recent nor trending searches.
CvEmptyState {
    objectName: "searchHint"
    icon: "search"
    title: SearchTexts.hintTitle
    subtitle: SearchTexts.hintSubtitle
}
