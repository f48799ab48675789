// The visualizer gallery page in a window, built from its address as the router builds it.
#pragma once

#include "../widgets/qml_window.h"

#include "core/router/route_table.h"
#include "visualizer/visualizer_view.h"

namespace lirafon::test {

inline constexpr char kVizDemoWindowQml[] = R"(
import QtQuick
import Lirafon
Item {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    // The page is built once, with the properties it is given first.
    property var pageProperties
    Loader {
        anchors.fill: parent
        active: root.pageProperties !== undefined
        sourceComponent: PageHost { screen: "VizDemoScreen"; location: "/vizdemo"; pageProperties: root.pageProperties }
    }
}
)";

// The properties the route table gives the page at that address.
inline QVariantMap vizDemoPropertiesOf(const QString& address)
{
    const Location location = Location::parse(address);
    const QList<MatchedLevel> levels = RouteTable::match(location.path);
    return RouteTable::properties(levels.last(), location, {});
}

// Shows the page of that address in the window, once it is laid out.
inline bool showVizDemo(QmlWindow& window, const QString& address, QSize size)
{
    if (!window.show(kVizDemoWindowQml, size))
        return false;
    window.root()->setProperty("pageProperties", vizDemoPropertiesOf(address));
    if (!QTest::qWaitFor([&window] { return window.find(QStringLiteral("vizDemoScreen")) != nullptr; }))
        return false;
    window.settle();
    return true;
}

// The visualizer views shown inside the item.
inline QList<VisualizerView*> shownVizViews(QQuickItem* item)
{
    QList<VisualizerView*> views;
    if (!item || !item->isVisible())
        return views;
    if (auto* view = qobject_cast<VisualizerView*>(item))
        views.append(view);
    for (QQuickItem* child : item->childItems())
        views.append(shownVizViews(child));
    return views;
}

} // namespace lirafon::test
