#include "release.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Release)

} // namespace lirafon
