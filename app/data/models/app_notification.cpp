/*
 * Supplies the out-of-line record functions for the AppNotification struct.
 */
#include "app_notification.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(AppNotification)

} // namespace lirafon
