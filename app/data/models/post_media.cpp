/*
 * Expands the record functions of both media types, one macro line each.
 */
#include "post_media.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(VideoSource)
LIRAFON_RECORD_FUNCTIONS(BundleDownload)

} // namespace lirafon
