/*
 * Expands the record functions of the four home item types.
 */
#include "home_items.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PlaylistOwner)
LIRAFON_RECORD_FUNCTIONS(UserPlaylistCard)
LIRAFON_RECORD_FUNCTIONS(QuickAccessCard)
LIRAFON_RECORD_FUNCTIONS(BannerSlide)

} // namespace lirafon
