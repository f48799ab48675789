// Opening links in the user's browser and folders in the file manager.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

// Serves two methods that hand a link or an existing folder to the desktop and reply with a bool.
LIRAFON_PLUGIN_ENTRY(UrlLauncherPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kUrlLauncher));
    channel->on(QStringLiteral("launchUrl"), [](const QVariant& arguments) -> QVariant {
        const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
        // Relative text such as a/b is a valid QUrl, so the scheme is tested too.
        return url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url);
    });
    channel->on(QStringLiteral("openFolder"), [](const QVariant& arguments) -> QVariant {
        const QString path = arguments.toMap().value(QStringLiteral("path")).toString();
        // QDir takes an empty path as the current directory, hence the first test. fromLocalFile()
        // keeps characters such as # part of the path.
        return !path.isEmpty() && QDir(path).exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}
