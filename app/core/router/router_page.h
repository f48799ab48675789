// One page of the router's stack, as the navigators show it.
#pragma once

#include "route_table.h"

#include <QString>
#include <QVariantMap>

namespace lirafon {

struct RouterPage {
    quint64 id = 0;        // unique for the life of the router
    QString key;           // pages of two stacks with the same key are the same page
    QString location;      // the full location, query included
    QString screen;        // the QML type to show; a router view for a location without a route
    PageFrame frame = PageFrame::bare;
    int branch = -1;       // the shell branch, for a page of the shell
    QVariantMap properties;

    bool isShell() const { return branch >= 0; }
};

} // namespace lirafon
