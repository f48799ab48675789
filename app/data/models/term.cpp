#include "term.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Term)

} // namespace lirafon
