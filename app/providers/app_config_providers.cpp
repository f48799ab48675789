#include "app_config_providers.h"

#include "core/network/api_exception.h"
#include "core/storage/stored_record.h"
#include "core/utils/log.h"

namespace lirafon {

namespace {

// A copy that cannot be written (a full disk) does not keep the fetched configuration from being
// used: the client runs on it and the next successful fetch tries to store it again.
void storeCachedConfig(PreferenceStore& preferences, const AppConfig& config)
{
    try {
        writeStoredRecord(preferences, kCachedConfigKey, config);
    } catch (const PreferenceWriteError& error) {
        debugLog("[config] ", QStringLiteral("the configuration's copy was not stored: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

std::optional<AppConfig> readCachedConfig(const PreferenceStore& preferences)
{
    return readStoredRecord<AppConfig>(preferences, kCachedConfigKey);
}

QCoro::Task<AppConfig> loadAppConfig(RefHandle ref)
{
    // Everything the load uses is taken before it waits: a newer load may replace this one, and
    // this one still finishes its own steps.
    const std::shared_ptr<PreferenceStore> preferences = ref->read(prefsProvider);
    const std::shared_ptr<ConfigRepository> repository = ref->watch(configRepositoryProvider);
    const std::shared_ptr<OfflineModeController> offline = ref->read(offlineModeProvider.notifier());

    std::optional<AppConfig> fetched;
    std::exception_ptr unreachable;
    try {
        fetched = co_await repository->fetch();
    } catch (const ApiException&) {
        unreachable = std::current_exception();
    }
    if (fetched) {
        offline->set(false);
        storeCachedConfig(*preferences, *fetched);
        co_return std::move(*fetched);
    }
    std::optional<AppConfig> cached = readCachedConfig(*preferences);
    if (!cached)
        std::rethrow_exception(unreachable);
    offline->set(true);
    co_return std::move(*cached);
}

} // namespace lirafon
