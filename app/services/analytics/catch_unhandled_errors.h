#pragma once

#include "analytics_service.h"

#include <memory>

namespace lirafon {

// Files the errors nobody handled as error reports: the UI toolkit's own errors (critical
// messages, and the warnings of QML documents, where Qt reports script and binding errors),
// which still reach the message handler that was installed before; and the failures of
// asynchronous work that nobody awaited, which are then still printed.
void catchUnhandledErrors(std::shared_ptr<AnalyticsService> analytics);

} // namespace lirafon
