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

} // namespace

const QString& appVersion()
{
    return storedVersion();
}

std::pair<QString, QString> splitProductVersion(const QString& productVersion)
{
    const qsizetype plus = productVersion.indexOf(u'+');
    if (plus < 0)
        return {productVersion.trimmed(), {}};
    return {productVersion.left(plus).trimmed(), productVersion.mid(plus + 1).trimmed()};
}

void readAppVersion()
{
    const QString version = splitProductVersion(QCoreApplication::applicationVersion()).first;
    if (version.isEmpty()) {
        debugLog("[version] ", QStringLiteral("the platform does not tell the application's version"));
        return;
    }
    storedVersion() = version;
}

} // namespace lirafon
