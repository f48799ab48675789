#include "app_services.h"

#include "core/config/user_preferences.h"
#include "core/network/api_client_provider.h"
#include "core/platform/app_version.h"
#include "core/utils/uncaught_errors.h"
#include "data/repositories/player_repository.h"
#include "services/analytics/catch_unhandled_errors.h"
#include "services/audio/init_audio_handler.h"
#include "services/audio/playback_memory.h"

namespace lirafon {

std::vector<Override> AppServices::overrides() const
{
    return {
        tokenStorageProvider.overrideWithValue(tokens),
        prefsProvider.overrideWithValue(preferences),
        apiClientProvider.overrideWithValue(client),
        audioHandlerProvider.overrideWithValue(audioHandler),
        analyticsProvider.overrideWithValue(analytics),
    };
}

namespace {

// Until downloads are kept, no track has a downloaded copy.
QCoro::Task<std::optional<OfflineTrack>> noDownloadedCopy(qint64, qint64)
{
    co_return std::nullopt;
}

// The switches start-up reads, and the stored stream qualities, speed and crossfade, which the
// handler would otherwise take up only once a view first shows them.
QCoro::Task<> applyPlaybackSettings(std::shared_ptr<OrvelAudioHandler> handler, std::shared_ptr<PreferenceStore> preferences)
{
    namespace keys = preference_keys;
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    handler->trackHistory = preferences->getBool(key(keys::kPlayHistory)).value_or(true);
    handler->duckOnInterruption = preferences->getBool(key(keys::kDuckOnInterruption)).value_or(true);
    handler->memory = std::make_shared<PlaybackMemory>(preferences);
    handler->resumePlayback = preferences->getBool(key(keys::kResumePlayback)).value_or(true);
    const auto quality = [&](const char* name) { return qualityFromKey(preferences->getString(key(name)).value_or(QString())); };
    co_await handler->setQuality(quality(keys::kPlaybackQuality));
    co_await handler->setCellularQuality(quality(keys::kPlaybackQualityCellular));
    co_await handler->setSpeed(preferences->getDouble(key(keys::kPlaybackSpeed)).value_or(1.0));
    handler->setCrossfade(int(preferences->getInt(key(keys::kCrossfadeSeconds)).value_or(0)));
}

} // namespace

QCoro::Task<AppServices> startServices(std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<SecureStore> secure,
                                       AudioHandlerOptions audio)
{
    AppServices services;
    services.preferences = std::move(preferences);
    services.tokens = TokenStorage::create(std::move(secure), services.preferences);
    // Not waited for: the keychain may ask to be unlocked, and the first frame must not wait for
    // that. What needs the tokens waits for the warm-up itself.
    detach(services.tokens->warmUp());
    readAppVersion();
    services.client = ApiClient::create(services.tokens);
    services.analytics = AnalyticsService::create(services.client);
    services.analytics->setEnabled(
        services.preferences->getBool(QString::fromLatin1(preference_keys::kCrashReports)).value_or(true));
    catchUnhandledErrors(services.analytics);
    services.audioHandler = co_await initAudioHandler(std::make_shared<PlayerRepository>(services.client),
                                                      noDownloadedCopy, std::move(audio));
    co_await applyPlaybackSettings(services.audioHandler, services.preferences);
    detach(services.audioHandler->restoreLastTrack());
    co_return services;
}

} // namespace lirafon
