// The registration entry every native plug-in library exports. The host asks the engine for a
// registrar under the plug-in's registration name and passes it to the entry.
#pragma once

#include <lirafon/engine.h>

#if defined(_WIN32)
#  define LIRAFON_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define LIRAFON_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define LIRAFON_PLUGIN_ENTRY(name) \
    extern "C" LIRAFON_PLUGIN_EXPORT void name(LirafonPluginRegistrarRef registrar)
#else
#  define LIRAFON_PLUGIN_ENTRY(name) \
    LIRAFON_PLUGIN_EXPORT void name(LirafonPluginRegistrarRef registrar)
#endif
