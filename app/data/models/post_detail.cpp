#include "post_detail.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PostDetail)

} // namespace lirafon
