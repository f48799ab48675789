// Registration of the fourteen native plug-ins with a running engine, in their fixed order.
#pragma once

#include <lirafon/engine.h>

void RegisterNativePlugins(LirafonEngineRef engine);
