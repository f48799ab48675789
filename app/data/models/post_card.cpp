#include "post_card.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PostCard)

} // namespace lirafon
