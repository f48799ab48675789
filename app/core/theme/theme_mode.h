// The theme mode: light, dark, or following the system.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

namespace ThemeModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeMode)

enum class ThemeMode { Light, Dark, System };
Q_ENUM_NS(ThemeMode)

// "light", "dark" or "system", as the preference stores it.
QString nameOf(ThemeMode mode);
// "dark" and "light" as they are; any other text is system.
ThemeMode parse(const QString& stored);

} // namespace ThemeModes

using ThemeModes::ThemeMode;

} // namespace lirafon
