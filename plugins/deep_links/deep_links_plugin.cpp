// Deep links: the link the program was started with, and the links of later starts. One copy of the
// program runs per user and data folder: a later start hands its link to the running copy over a
// local socket, and ends before it opens a window of its own.
#include "launch_link.h"
#include "single_instance.h"

#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// Takes the links of later starts: each line a connection sends is a link ("" only brings the
// window forward).
void serveLaterStarts(const QString& path, lirafon::PluginRegistrar* registrar)
{
    // The server lives as long as the engine's view, so that a later engine in the same process
    // serves again.
    QObject* owner = registrar->view() ? static_cast<QObject*>(registrar->view()) : QCoreApplication::instance();
    auto* server = new QLocalServer(owner);
    if (!lirafon::deeplinks::listenForLaterStarts(*server, path, ::getuid())) {
        delete server;
        return;
    }
    const QString channel = registrar->name();
    const QPointer<QQuickWindow> window = registrar->view();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, channel, window] {
        while (QLocalSocket* connection = server->nextPendingConnection()) {
            QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            QObject::connect(connection, &QLocalSocket::readyRead, connection, [connection, channel, window] {
                while (connection->canReadLine()) {
                    const QString link = QString::fromUtf8(connection->readLine()).trimmed();
                    if (window && window->isVisible()) {
                        window->raise();
                        window->requestActivate();
                    }
                    if (!link.isEmpty())
                        lirafon::Channels::instance().sendEvent(channel, QStringLiteral("link"), link);
                }
            });
        }
    });
}

} // namespace

LIRAFON_PLUGIN_ENTRY(DeepLinksPluginRegisterWithRegistrar)
{
    auto* plugin = lirafon::PluginRegistrar::from(registrar);
    const QString launchLink = lirafon::deeplinks::linkFromArguments(QCoreApplication::arguments().mid(1));
    const QString path = lirafon::deeplinks::instanceSocketPath(
        ::getuid(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (lirafon::deeplinks::handToRunningCopy(path, launchLink, ::getuid())) {
        // Nothing of this copy has started yet (its window is still hidden): end it here.
        std::fflush(nullptr);
        std::quick_exit(0);
    }
    serveLaterStarts(path, plugin);

    auto channel = std::make_shared<lirafon::MethodChannel>(plugin->name());
    channel->on(QStringLiteral("initialLink"), [launchLink](const QVariant&) -> QVariant { return launchLink; });
    plugin->setHandler(std::move(channel));
}
