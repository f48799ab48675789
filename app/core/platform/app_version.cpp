/*
 * Keeps the application's version and build number in two function-local statics, which
 * readAppVersion fills by splitting Qt's application version at the '+'. The getters return
 * references to those strings, so a reference taken earlier sees the values once they are read.
 */
#include "app_version.h"

#include "core/utils/log.h"

#include <QCoreApplication>

namespace lirafon {

namespace {

QString& storedVersion()
{
    static QString version;
    return version;
}

QString& storedBuildNumber()
{
    static QString build;
    return build;
}

} // namespace

const QString& appVersion()
{
    return storedVersion();
}

const QString& appBuildNumber()
{
    return storedBuildNumber();
}

std::pair<QString, QString> splitProductVersion(const QString& productVersion)
{
    // The first '+' divides: "1.0.0+2003+x" gives "1.0.0" and "2003+x".
    const qsizetype plus = productVersion.indexOf(u'+');
    if (plus < 0)
        return {productVersion.trimmed(), {}};
    return {productVersion.left(plus).trimmed(), productVersion.mid(plus + 1).trimmed()};
}

void readAppVersion()
{
    const auto [version, build] = splitProductVersion(QCoreApplication::applicationVersion());
    // Returning before either store means that "+2003", which has no version, does not leave a
    // build number on its own.
    if (version.isEmpty()) {
        debugLog("[version] ", QStringLiteral("the platform does not tell the application's version"));
        return;
    }
    storedVersion() = version;
    storedBuildNumber() = build;
}

} // namespace lirafon
