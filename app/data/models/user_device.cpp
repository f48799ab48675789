#include "user_device.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(UserDevice)

} // namespace lirafon
