#include "gate.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Gate)

} // namespace lirafon
