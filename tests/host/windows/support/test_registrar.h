// The plug-in registrar of the test engine; the test plug-ins read the name it was asked for.
#pragma once

struct LirafonPluginRegistrar {
    char name[64];
};
