#include "track_light.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(TrackLight)

} // namespace lirafon
