// Every location of the client: the top-level routes with their children, shown on the root
// navigator above the shell, and the six branches of the shell. Each route names its screen (the
// QML type the navigators show) and turns its path parameters, query and extra into the screen's
// properties.
#pragma once

#include "location.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace lirafon {

enum class PageFrame {
    bare,                     // the screen alone
    chromed,                  // inside PlayerChrome, with the bottom navigation on narrow widths
    chromedWithoutBottomNav,  // inside PlayerChrome, without it
    branch,                   // a page of the shell's branch
};

// What a route builds its screen's properties from.
struct RouteInput {
    QHash<QString, QString> params;   // path parameters, decoded
    Location location;
    QVariant extra;                   // the object handed along with the navigation call
};

struct Route {
    QString pattern;   // "/term/:taxonomy/:id"; a ":name" segment is a path parameter
    QString screen;
    PageFrame frame = PageFrame::bare;
    QString parent;    // the parent route's pattern for a child route
    int branch = -1;   // the shell branch of a branch route
    QVariantMap (*properties)(const RouteInput&) = nullptr;

    bool isBranch() const { return branch >= 0; }
    bool hasBottomNav() const { return frame == PageFrame::chromed; }
};

// One level of a match: the route and the part of the path it matched.
struct MatchedLevel {
    const Route* route = nullptr;
    QString path;
    QHash<QString, QString> params;
};

class RouteTable {
public:
    static constexpr int kBranchCount = 6;

    // The top-level routes and their children, in table order, then the branch routes in branch
    // order.
    static const QList<Route>& routes();
    static const Route& branch(int index);

    // The levels from the top-level route down to the route that matches the whole path; empty
    // when no route matches.
    static QList<MatchedLevel> match(const QString& path);
    // The properties of the screen of one matched level.
    static QVariantMap properties(const MatchedLevel& level, const Location& location, const QVariant& extra);
};

} // namespace lirafon
