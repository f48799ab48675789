#include "user_playlist.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PlaylistOwnerRef)
LIRAFON_RECORD_FUNCTIONS(UserPlaylist)
LIRAFON_RECORD_FUNCTIONS(LibrarySummary)

} // namespace lirafon
