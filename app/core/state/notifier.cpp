#include "notifier.h"

namespace lirafon {

ControllerBase::~ControllerBase() = default;

} // namespace lirafon
