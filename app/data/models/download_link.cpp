#include "download_link.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(DownloadLink)

} // namespace lirafon
