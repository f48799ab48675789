// Permissions. Registered for completeness: a desktop asks for none, so every one is granted.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

LIRAFON_PLUGIN_ENTRY(PermissionsPluginRegisterWithRegistrar)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kPermissions));
    channel->on(QStringLiteral("status"), [](const QVariant&) -> QVariant { return QStringLiteral("granted"); });
    lirafon::PluginRegistrar::from(registrar)->setHandler(std::move(channel));
}
