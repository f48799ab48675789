/*
 * Supplies the out-of-line record functions for the AdminPlaylist struct.
 */
#include "admin_playlist.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(AdminPlaylist)

} // namespace lirafon
