// What the engine hands to the application library's entry.
#pragma once

#include <QQuickView>
#include <QString>
#include <QStringList>

namespace lirafon {

struct AppHost {
    QQuickView* view = nullptr;   // the engine's view, hidden until its first frame
    QStringList arguments;        // the program's arguments after its name
    QString assetsPath;           // absolute path of the asset folder
};

// The signature of the entry; the default entry's symbol is kDefaultAppEntry.
using AppEntry = void (*)(const AppHost* host);
inline constexpr char kDefaultAppEntry[] = "lirafon_app_main";

} // namespace lirafon
