/*
 * Expands the shared record macro once for each of the four row types.
 */
#include "download_rows.h"

namespace lirafon {

LIRAFON_VALUE_RECORD_FUNCTIONS(DownloadRow)
LIRAFON_VALUE_RECORD_FUNCTIONS(DeviceTrackRow)
LIRAFON_VALUE_RECORD_FUNCTIONS(DownloadFolderRow)
LIRAFON_VALUE_RECORD_FUNCTIONS(BundleDownloadRow)

} // namespace lirafon
