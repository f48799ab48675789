// Video output of the media back-end. The application draws videos itself through libmpv's render
// API, opened with the first video; start-up only asks this plug-in whether video output is there,
// which must not open libmpv.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

LIRAFON_PLUGIN_ENTRY(VideoOutputPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kVideoOutput));
    channel->on(QStringLiteral("ensureInitialized"), [](const QVariant&) -> QVariant { return {}; });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}
