/*
 * Converts the theme mode to its stored word and back, so that parse(nameOf(mode)) gives the same
 * mode.
 */
#include "theme_mode.h"

namespace lirafon::ThemeModes {

QString nameOf(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        // Leaves the switch for the shared return, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("system");
}

ThemeMode parse(const QString& stored)
{
    if (stored == QLatin1String("dark"))
        return ThemeMode::Dark;
    if (stored == QLatin1String("light"))
        return ThemeMode::Light;
    return ThemeMode::System;
}

} // namespace lirafon::ThemeModes
