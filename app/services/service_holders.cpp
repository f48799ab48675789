#include "service_holders.h"

#include "services/analytics/crash_reports_provider.h"
#include "services/audio/playback_switches.h"
#include "services/download/download_holders.h"
#include "services/download/download_preferences.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerServiceHolders()
{
    LIRAFON_REGISTER_HOLDER(crashReportsProvider);
    LIRAFON_REGISTER_HOLDER(resumePlaybackProvider);
    LIRAFON_REGISTER_HOLDER(duckOnInterruptionProvider);
    LIRAFON_REGISTER_HOLDER(normalizeVolumeProvider);
    LIRAFON_REGISTER_HOLDER(trackHistoryEnabledProvider);
    LIRAFON_REGISTER_HOLDER(downloadConcurrencyProvider);
    LIRAFON_REGISTER_HOLDER(downloadQualityProvider);
    LIRAFON_REGISTER_HOLDER(askDownloadQualityProvider);
    LIRAFON_REGISTER_HOLDER(wifiOnlyDownloadProvider);
    LIRAFON_REGISTER_HOLDER(downloadStorageCapProvider);
    LIRAFON_REGISTER_HOLDER(autoDeleteAgeProvider);
    LIRAFON_REGISTER_HOLDER(downloadStorageRootProvider);
    LIRAFON_REGISTER_HOLDER(desktopDownloadDirProvider);
    LIRAFON_REGISTER_HOLDER(downloadsProvider);
    LIRAFON_REGISTER_HOLDER(activeDownloadsProvider);
    LIRAFON_REGISTER_HOLDER(completedDownloadsProvider);
    LIRAFON_REGISTER_HOLDER(failedDownloadsProvider);
    LIRAFON_REGISTER_HOLDER(downloadFoldersProvider);
    LIRAFON_REGISTER_HOLDER(downloadsInFolderProvider);
    LIRAFON_REGISTER_HOLDER(storageUsedProvider);
    LIRAFON_REGISTER_HOLDER(downloadCleanerProvider);
    LIRAFON_REGISTER_HOLDER(downloadRevalidatorProvider);
    LIRAFON_REGISTER_HOLDER(desktopDownloadPathProvider);
}

} // namespace lirafon
