// The application library's default entry, which the engine calls from its event loop.
#include "main.h"

#include <lirafon/app_host.h>

extern "C" __attribute__((visibility("default"))) void lirafon_app_main(const lirafon::AppHost* host)
{
    if (host)
        lirafon::main(*host);
}
