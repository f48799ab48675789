#pragma once

namespace lirafon {

// Loads and sets up the TLS library on a worker thread. Otherwise the first secure request does it
// on the thread that makes it: at start-up the UI thread, while the first screen is being made.
void preloadTls();

} // namespace lirafon
