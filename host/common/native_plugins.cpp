/*
 * Ties each plug-in's name to its registration entry in one table and runs the entries from first
 * to last. For each row the engine is asked for a registrar under that name, and the entry
 * receives it straight away, so one plug-in has finished registering before the next one's
 * registrar is requested. The entries are ordinary linked functions, so a plug-in missing from the
 * build shows up as a link error.
 */
#include "native_plugins.h"

#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>

#include <iterator>

// The entries are declared here by hand with C linkage, so each name must match the plug-in's
// exported symbol exactly; the linker cannot check the parameter type.
#define LIRAFON_DECLARE_PLUGIN_ENTRY(entry) extern "C" void entry(LirafonPluginRegistrarRef registrar);
LIRAFON_DECLARE_PLUGIN_ENTRY(DeepLinksPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(TagReaderPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(BatteryPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(ConnectivityPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(FileSelectorPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(SecureStoragePluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(MediaLibsPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(VideoOutputPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(PermissionsPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(ScreenInfoPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(SharePluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(Sqlite3PluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(UrlLauncherPluginRegisterWithRegistrar)
LIRAFON_DECLARE_PLUGIN_ENTRY(WindowManagerPluginRegisterWithRegistrar)

namespace {

// One row of the table: the name passed to the engine and the entry that receives the resulting
// registrar.
struct NativePlugin {
    const char* name;
    void (*registerWith)(LirafonPluginRegistrarRef);
};

// The order is the contract's; later plug-ins may rely on earlier ones being registered.
const NativePlugin kPlugins[] = {
    {lirafon::plugins::kDeepLinks, DeepLinksPluginRegisterWithRegistrar},
    {lirafon::plugins::kTagReader, TagReaderPluginRegisterWithRegistrar},
    {lirafon::plugins::kBattery, BatteryPluginRegisterWithRegistrar},
    {lirafon::plugins::kConnectivity, ConnectivityPluginRegisterWithRegistrar},
    {lirafon::plugins::kFileSelector, FileSelectorPluginRegisterWithRegistrar},
    {lirafon::plugins::kSecureStorage, SecureStoragePluginRegisterWithRegistrar},
    {lirafon::plugins::kMediaLibs, MediaLibsPluginRegisterWithRegistrar},
    {lirafon::plugins::kVideoOutput, VideoOutputPluginRegisterWithRegistrar},
    {lirafon::plugins::kPermissions, PermissionsPluginRegisterWithRegistrar},
    {lirafon::plugins::kScreenInfo, ScreenInfoPluginRegisterWithRegistrar},
    {lirafon::plugins::kShare, SharePluginRegisterWithRegistrar},
    {lirafon::plugins::kSqlite, Sqlite3PluginRegisterWithRegistrar},
    {lirafon::plugins::kUrlLauncher, UrlLauncherPluginRegisterWithRegistrar},
    {lirafon::plugins::kWindowManager, WindowManagerPluginRegisterWithRegistrar},
};

// Stops the build when a plug-in is added to the contract or to the table alone. Only the counts
// are compared, so two swapped rows would still compile; the order has to be checked by eye.
static_assert(std::size(kPlugins) == lirafon::plugins::kRegistrationOrder.size());

} // namespace

void RegisterNativePlugins(LirafonEngineRef engine)
{
    for (const auto& plugin : kPlugins)
        plugin.registerWith(LirafonEngineGetRegistrarForPlugin(engine, plugin.name));
}
