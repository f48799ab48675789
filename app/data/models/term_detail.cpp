#include "term_detail.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(TermDetail)

} // namespace lirafon
