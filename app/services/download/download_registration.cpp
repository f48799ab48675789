/*
 * Passes the download holders one by one to LIRAFON_REGISTER_HOLDER from a single function, which
 * takes no input and reports no result to its caller.
 */
#include "download_registration.h"

#include "download_holders.h"
#include "download_preferences.h"

#include "core/state/holder_registry.h"

namespace lirafon {

// No flag records that this has run, so a second call would go through every registration again.
void registerDownloadHolders()
{
    // Each entry names its holder by identifier, so a holder renamed where it is declared must be
    // renamed here too, and a new one needs its own line.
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
    LIRAFON_REGISTER_HOLDER(downloadFolderCountsProvider);
    LIRAFON_REGISTER_HOLDER(downloadsInFolderProvider);
    LIRAFON_REGISTER_HOLDER(storageUsedProvider);
    LIRAFON_REGISTER_HOLDER(downloadCleanerProvider);
    LIRAFON_REGISTER_HOLDER(downloadRevalidatorProvider);
    LIRAFON_REGISTER_HOLDER(desktopDownloadPathProvider);
    LIRAFON_REGISTER_HOLDER(externalStoragesProvider);
}

} // namespace lirafon
