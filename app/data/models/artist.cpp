#include "artist.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Artist)

} // namespace lirafon
