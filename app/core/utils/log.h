#pragma once

#include <QString>

namespace lirafon {

// Prints one diagnostic line, starting with its area's prefix ("[api] ", "[version] ", …), only
// while diagnostics are on. Never pass a token, password or code.
void debugLog(const char* prefix, const QString& message);

// Whether diagnostic lines are printed: a caller whose line costs work to build asks first.
bool isDebugLogging();

// Turns the diagnostic lines on or off; the environment does, from its debug flag, whenever it is
// set.
void setDebugLogging(bool on);

} // namespace lirafon
