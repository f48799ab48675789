// The app configuration as the client holds it: loaded from the service, kept as the last good
// copy for an offline start, and the flag that tells the client it runs on that copy.
#pragma once

#include "data/models/app_config.h"
#include "data/repositories/config_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lirafon {

class PreferenceStore;

// The written form of the last configuration fetched and read successfully.
inline constexpr char kCachedConfigKey[] = "cv_cached_config";

// The stored copy, or none when it is absent, empty or does not read as a configuration.
std::optional<AppConfig> readCachedConfig(const PreferenceStore& preferences);

inline const auto configRepositoryProvider = Provider<std::shared_ptr<ConfigRepository>>(
    [](RefHandle ref) { return std::make_shared<ConfigRepository>(ref->watch(apiClientProvider)); });

// True while the client runs on the cached configuration because the last fetch failed. Only the
// configuration's loading sets it.
class OfflineModeController : public Notifier<bool> {
    Q_OBJECT

public:
    bool build(RefHandle) { return false; }
    void set(bool offline) { setState(offline); }
};
inline const NotifierProvider<OfflineModeController> offlineModeProvider;

// Each load fetches the configuration and stores its copy; when the service cannot be reached (an
// ApiException) it falls back to the stored copy and turns offline mode on. A reload keeps the
// previous configuration readable until the new one arrives.
QCoro::Task<AppConfig> loadAppConfig(RefHandle ref);
inline const auto appConfigProvider = FutureProvider<AppConfig>(loadAppConfig);

// The copy that the previous run stored, read once when first asked for.
inline const auto cachedAppConfigProvider = Provider<std::optional<AppConfig>>(
    [](RefHandle ref) { return readCachedConfig(*ref->read(prefsProvider)); });

// A feature flag: on while there is no configuration yet, then the configuration's flag (off when
// it does not name the feature). A reload does not flip it: the previous configuration answers
// until the new one arrives.
inline const auto featureEnabledProvider = Provider<bool>::family<QString>([](RefHandle ref, QString name) {
    return ref->watch(appConfigProvider.select([name](const AsyncValue<AppConfig>& state) {
        const AppConfig* config = state.valueOrNull();
        return !config || config->feature(name);
    }));
});

} // namespace lirafon
