// The media back-end's native libraries. libmpv is linked with the program; initialising it means
// giving it the C numeric locale it insists on, which Qt may have replaced with the user's.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <mpv/client.h>

#include <clocale>

LIRAFON_PLUGIN_ENTRY(MediaLibsPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kMediaLibs));
    channel->on(QStringLiteral("ensureInitialized"), [](const QVariant&) -> QVariant {
        std::setlocale(LC_NUMERIC, "C");
        const unsigned long version = mpv_client_api_version();
        return QVariantMap{{QStringLiteral("clientApiVersion"),
                            QStringLiteral("%1.%2").arg(version >> 16).arg(version & 0xffff)}};
    });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}
