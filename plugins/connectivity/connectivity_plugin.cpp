// Network connectivity: the current state and its changes, from Qt's network information backend.
// Where the platform has no backend, and until the backend is loaded after the first frame, the
// computer counts as connected and not metered.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QNetworkInformation>

namespace {

QString transportName(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet: return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::Cellular: return QStringLiteral("cellular");
    case QNetworkInformation::TransportMedium::WiFi: return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Bluetooth: return QStringLiteral("bluetooth");
    case QNetworkInformation::TransportMedium::Unknown: break;
    }
    return QStringLiteral("unknown");
}

QVariantMap currentState()
{
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return {{QStringLiteral("connected"), true}, {QStringLiteral("transport"), QStringLiteral("unknown")},
                {QStringLiteral("metered"), false}};
    const auto reachability = info->reachability();
    const bool connected = reachability == QNetworkInformation::Reachability::Online
        || reachability == QNetworkInformation::Reachability::Unknown;
    return {{QStringLiteral("connected"), connected},
            {QStringLiteral("transport"), connected ? transportName(info->transportMedium()) : QStringLiteral("none")},
            {QStringLiteral("metered"), info->isMetered()}};
}

void loadBackend(const QString& channel)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    const auto report = [channel] { lirafon::Channels::instance().sendEvent(channel, QStringLiteral("changed"), currentState()); };
    auto* info = QNetworkInformation::instance();
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, report);
    QObject::connect(info, &QNetworkInformation::isMeteredChanged, info, report);
    // Whoever checked before the backend was in heard the assumption above: this is the news.
    report();
}

} // namespace

LIRAFON_PLUGIN_ENTRY(ConnectivityPluginRegisterWithRegistrar)
{
    auto* plugin = lirafon::PluginRegistrar::from(registrar);
    auto channel = std::make_shared<lirafon::MethodChannel>(plugin->name());
    channel->on(QStringLiteral("check"), [](const QVariant&) -> QVariant { return currentState(); });
    plugin->setHandler(std::move(channel));

    // Loading the backend (and the system's network services behind it) would hold up the first
    // frame, which needs nothing of it.
    const QString name = plugin->name();
    if (QQuickWindow* view = plugin->view())
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [name] { loadBackend(name); },
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        loadBackend(name);
}
