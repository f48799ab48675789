// The client's long-lived services, created once at start-up in their order and handed to the
// state-holder container as the root holders' values.
#pragma once

#include "core/network/api_client.h"
#include "core/state/provider_container.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/storage/token_storage.h"
#include "services/analytics/analytics_service.h"
#include "core/storage/download_db/download_db.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/device_music/device_cover_cache.h"
#include "services/download/download_service.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace lirafon {

struct AppServices {
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<TokenStorage> tokens;
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<DownloadDb> downloadDb;
    std::shared_ptr<DownloadService> downloadService;
    std::shared_ptr<OrvelAudioHandler> audioHandler;
    std::shared_ptr<DeviceCoverCache> deviceCovers;

    // The root holders' values, in the container's order.
    std::vector<Override> overrides() const;
    // For the end of the program, while the application object still exists but its event loop
    // has ended: the download service stops taking in the downloader's updates, and the answers
    // the download database still owes are delivered, so that none is left for the application
    // object to destroy. Bounded: a statement that does not end within seconds is left.
    void shutDown();
};

// The token storage over the secure store, warmed up (its fallback, the preference store, is
// opened before); the application version; the REST client; the error reports, switched by the
// crash-reports preference, and the capture of unhandled errors into them; the download database
// (its file opens with its first statement) and the download service with its stored settings,
// started; then the audio handler with its stored settings, which plays a track's finished
// download before its stream and shows the covers of music files from their index rows, with the
// folders of the device-music scan open to it, showing the last track played. `audio` is what the
// handler works with besides the service (tests give their own player and clock), `downloader` the
// download service's downloader (tests give their own task store).
QCoro::Task<AppServices> startServices(std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<SecureStore> secure,
                                       AudioHandlerOptions audio = {},
                                       std::shared_ptr<BackgroundDownloader> downloader = {});

} // namespace lirafon
