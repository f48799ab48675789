// Secure storage. Registered for completeness: the application keeps its secure store itself, so
// the channel serves no method.
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

LIRAFON_PLUGIN_ENTRY(SecureStoragePluginRegisterWithRegistrar)
{
    lirafon::PluginRegistrar::from(registrar)->setHandler(
        std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kSecureStorage)));
}
