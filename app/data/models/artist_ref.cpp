#include "artist_ref.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(ArtistRef)

} // namespace lirafon
