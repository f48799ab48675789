// Deep links: the launch link and the links that arrive later.
// Registered in its place in the host's order; its behaviour arrives with the feature that uses
// it, and until then every call fails with "not_available".
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

LIRAFON_PLUGIN_ENTRY(DeepLinksPluginRegisterWithRegistrar)
{
    lirafon::PluginRegistrar::from(registrar)->setHandler(
        std::make_shared<lirafon::UnavailableChannel>(QString::fromLatin1(lirafon::plugins::kDeepLinks)));
}
