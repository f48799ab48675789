/*
 * Builds the client's services one after another in a coroutine, passing earlier ones to those
 * that need them, and returns them as one value. Stored preferences are copied into the download
 * service before it starts and into the audio handler once it exists; the handler then gets its
 * cover lookup and the music folders before the last track is restored. An exception from a step
 * that is called directly or awaited leaves the coroutine, and the later services are not made.
 * The resulting object supplies the root holders' values and, at the end, stops the download side.
 */
#include "app_services.h"

#include "core/config/user_preferences.h"
#include "core/network/api_client_provider.h"
#include "core/platform/app_version.h"
#include "core/platform/charging.h"
#include "core/platform/client_files.h"
#include "core/utils/uncaught_errors.h"
#include "data/repositories/player_repository.h"
#include "services/analytics/catch_unhandled_errors.h"
#include "services/audio/init_audio_handler.h"
#include "services/audio/playback_memory.h"
#include "services/device_music/device_scanner.h"

namespace lirafon {

std::vector<Override> AppServices::overrides() const
{
    // deviceCovers has no entry: the audio handler reaches it through its coverLookup.
    return {
        tokenStorageProvider.overrideWithValue(tokens),
        prefsProvider.overrideWithValue(preferences),
        apiClientProvider.overrideWithValue(client),
        audioHandlerProvider.overrideWithValue(audioHandler),
        downloadDbProvider.overrideWithValue(downloadDb),
        downloadServiceProvider.overrideWithValue(downloadService),
        analyticsProvider.overrideWithValue(analytics),
    };
}

void AppServices::shutDown()
{
    // A default-made AppServices holds null pointers, hence the checks. The service stops first,
    // so that no further update comes in while the database settles.
    if (downloadService)
        downloadService->stop();
    if (downloadDb)
        downloadDb->settle(QDeadlineTimer(std::chrono::seconds(5)));
}

namespace {

// The download settings start-up reads, in this order; the holders change them later.
void applyDownloadSettings(DownloadService& service, const PreferenceStore& preferences)
{
    namespace keys = preference_keys;
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    service.wifiOnly = preferences.getBool(key(keys::kDownloadWifiOnly)).value_or(false);
    service.chargingOnly = preferences.getBool(key(keys::kDownloadChargingOnly)).value_or(false);
    // The preference counts whole gibibytes and the service takes bytes: a stored 3 becomes 3
    // times kGibibyte, and no stored value becomes 0.
    service.capBytes = preferences.getInt(key(keys::kDownloadCapGb)).value_or(0) * DownloadService::kGibibyte;
    service.storageRoot = preferences.getString(key(keys::kDownloadStorageRoot)).value_or(QString());
    service.desktopDir = preferences.getString(key(keys::kDesktopDownloadDir)).value_or(QString());
    service.chargingProbe = cvIsCharging;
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
    // A quality never stored reaches qualityFromKey as an empty text, so the default is chosen
    // there and not here.
    const auto quality = [&](const char* name) { return qualityFromKey(preferences->getString(key(name)).value_or(QString())); };
    // Each setter is awaited before the next begins. The handler and the preferences are by-value
    // parameters, so the coroutine's frame shares their ownership through these waits.
    co_await handler->setQuality(quality(keys::kPlaybackQuality));
    co_await handler->setCellularQuality(quality(keys::kPlaybackQualityCellular));
    co_await handler->setSpeed(preferences->getDouble(key(keys::kPlaybackSpeed)).value_or(1.0));
    handler->setCrossfade(int(preferences->getInt(key(keys::kCrossfadeSeconds)).value_or(0)));
}

} // namespace

QCoro::Task<AppServices> startServices(std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<SecureStore> secure,
                                       AudioHandlerOptions audio, std::shared_ptr<BackgroundDownloader> downloader)
{
    AppServices services;
    // The parameter is empty from here on; later steps must read services.preferences.
    services.preferences = std::move(preferences);
    services.tokens = TokenStorage::create(std::move(secure), services.preferences);
    // Not waited for: the keychain may ask to be unlocked, and the first frame must not wait for
    // that. What needs the tokens waits for the warm-up itself.
    detach(services.tokens->warmUp());
    readAppVersion();
    services.client = ApiClient::create(services.tokens);
    services.analytics = AnalyticsService::create(services.client);
    // Set before the capture below is installed, so that the first captured error already meets
    // the user's choice. Without a stored choice the reports are on.
    services.analytics->setEnabled(
        services.preferences->getBool(QString::fromLatin1(preference_keys::kCrashReports)).value_or(true));
    catchUnhandledErrors(services.analytics);
    services.downloadDb = std::make_shared<DownloadDb>();
    services.downloadService = std::make_shared<DownloadService>(services.client, services.downloadDb, std::move(downloader));
    // Must come before init(), so that the service starts with the stored values.
    applyDownloadSettings(*services.downloadService, *services.preferences);
    co_await services.downloadService->init();
    // The lookup holds the database by its own shared pointer, so it does not depend on the local
    // services object, which ends with this coroutine.
    OfflineLookup offlineTrack = [db = services.downloadDb](qint64 postId, qint64 trackIndex) {
        return db->offlineTrack(postId, trackIndex);
    };
    services.audioHandler = co_await initAudioHandler(std::make_shared<PlayerRepository>(services.client),
                                                      std::move(offlineTrack), std::move(audio));
    co_await applyPlaybackSettings(services.audioHandler, services.preferences);
    services.deviceCovers = std::make_shared<DeviceCoverCache>(services.downloadDb);
    // Captures the cache alone. Capturing services would put a pointer to the handler into a
    // function the handler itself stores, and that cycle would keep both alive.
    services.audioHandler->coverLookup = [covers = services.deviceCovers](QString path) {
        return covers->coverFor(std::move(path));
    };
    // The last track may be a music file of these folders.
    for (const QString& folder : DeviceScanner::scanFolders(*services.preferences))
        ClientFiles::instance().allowMusicFolder(folder);
    // Comes after the settings, the cover lookup and the folders, which the restored track may
    // need. Start-up does not wait for it to finish.
    detach(services.audioHandler->restoreLastTrack());
    co_return services;
}

} // namespace lirafon
