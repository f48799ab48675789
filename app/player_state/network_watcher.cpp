/*
 * Reports from the connectivity plug-in are turned into a connection list and handed to the audio
 * handler and, if present, the download service. The provider first subscribes to change events
 * and then asks once for the current state. Both paths share one Watch, whose flag lets a change
 * overrule the answer to that first question.
 */
#include "network_watcher.h"

#include "core/state/root_providers.h"
#include "services/download/download_service.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QVariantMap>

#include <memory>

namespace lirafon {

namespace {

QString connectivityChannel()
{
    return QString::fromLatin1(plugins::kConnectivity);
}

// A change that arrives while the first answer is on its way is newer than that answer.
struct Watch {
    // Weak, because the event connection and the pending check both hold the Watch and must not
    // prolong the life of the services.
    std::weak_ptr<OrvelAudioHandler> handler;
    std::weak_ptr<DownloadService> downloads;
    bool changed = false;

    void tell(const QList<Connection>& connections) const
    {
        if (const auto audio = handler.lock())
            audio->setNetwork(connections);
        if (const auto service = downloads.lock())
            service->setNetwork(connections);
    }
};

// The download service, when the container was given one.
std::weak_ptr<DownloadService> downloadServiceOf(const RefHandle& ref)
{
    try {
        return ref->read(downloadServiceProvider);
    } catch (const UnimplementedError&) {
        // An empty pointer fails to lock in tell(), so the download service is simply skipped.
        return {};
    }
}

QCoro::Task<> checkOnce(std::shared_ptr<Watch> watch)
{
    QVariant report;
    try {
        report = co_await Channels::invoke(connectivityChannel(), QStringLiteral("check"));
    } catch (...) {
        // Without the plug-in's answer the handler keeps its assumption of no mobile data.
        co_return;
    }
    // If the check is asked on Wi-Fi and a change to cellular arrives first, the late "wifi"
    // answer is dropped here.
    if (!watch->changed)
        watch->tell(connectionsOf(report));
}

} // namespace

QList<Connection> connectionsOf(const QVariant& report)
{
    // A report that is not a map becomes an empty one and so counts as disconnected; a connected
    // report with an unknown or absent transport gives "other".
    const QVariantMap state = report.toMap();
    if (!state.value(QStringLiteral("connected")).toBool())
        return {};
    const QString transport = state.value(QStringLiteral("transport")).toString();
    if (transport == u"wifi")
        return {Connection::wifi};
    if (transport == u"cellular")
        return {Connection::mobile};
    if (transport == u"ethernet")
        return {Connection::ethernet};
    return {Connection::other};
}

const Provider<std::monostate> networkWatcherProvider([](RefHandle ref) {
    auto watch = std::make_shared<Watch>(Watch{ref->watch(audioHandlerProvider), downloadServiceOf(ref)});
    // Connected before the check starts, so a change during the wait is seen and sets the flag.
    // The context object ends the connection when it is destroyed.
    QObject::connect(&Channels::instance(), &Channels::event, ref->context(),
                     [watch](const QString& channel, const QString& name, const QVariant& value) {
                         if (channel != connectivityChannel() || name != u"changed")
                             return;
                         watch->changed = true;
                         watch->tell(connectionsOf(value));
                     });
    checkOnce(watch);
    return std::monostate();
});

} // namespace lirafon
