#pragma once

#include <lirafon/app_host.h>

namespace lirafon {

// The application's entry: hands over to bootstrap, which runs on the event loop. The program's
// arguments are not read here.
void main(const AppHost& host);

} // namespace lirafon
