#pragma once

#include <QString>

namespace lirafon {

// Prints one diagnostic line, starting with its area's prefix ("[api] ", "[version] ", …), only
// while the environment's debug flag is on. Never pass a token, password or code.
void debugLog(const char* prefix, const QString& message);

} // namespace lirafon
