#include "main.h"

#include "bootstrap.h"

namespace lirafon {

void main(const AppHost& host)
{
    // Started, not awaited: bootstrap reports its own failure.
    bootstrap(host.view, host.assetsPath);
}

} // namespace lirafon
