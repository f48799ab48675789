// The engine's C interface: what the host programs (the Linux entry, the Windows program and the
// Windows tests' engine) rely on. It carries no Qt type, so a program that only drives the engine
// needs no Qt headers.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#  define LIRAFON_ENGINE_IMPORT __declspec(dllimport)
#  define LIRAFON_ENGINE_EXPORT __declspec(dllexport)
typedef wchar_t LirafonPathChar; /* UTF-16 */
#else
#  define LIRAFON_ENGINE_IMPORT __attribute__((visibility("default")))
#  define LIRAFON_ENGINE_EXPORT __attribute__((visibility("default")))
typedef char LirafonPathChar; /* UTF-8 */
#endif

#ifdef LIRAFON_ENGINE_BUILDING
#  define LIRAFON_ENGINE_API LIRAFON_ENGINE_EXPORT
#else
#  define LIRAFON_ENGINE_API LIRAFON_ENGINE_IMPORT
#endif

/* What the engine runs. Relative paths are resolved against the program's folder. */
typedef struct {
  const LirafonPathChar* assets_path;
  const LirafonPathChar* icu_data_path;      /* accepted; the platform's ICU is used */
  const LirafonPathChar* app_library_path;
  const char* entrypoint;                    /* NULL or "" for the library's default entry */
  int entrypoint_argc;
  const char** entrypoint_argv;              /* UTF-8 */
  int32_t option1;
  int32_t option2;
  int32_t option3;
} LirafonEngineProject;

typedef struct LirafonEngine* LirafonEngineRef;
typedef struct LirafonViewController* LirafonViewControllerRef;
typedef struct LirafonView* LirafonViewRef;
typedef struct LirafonPluginRegistrar* LirafonPluginRegistrarRef;

typedef void (*LirafonNextFrameCallback)(void* user_data);

/* Creates an engine and loads the application library; NULL (with a message on standard error)
 * when the library is missing or has no entry. The entry runs from the event loop, after the
 * caller has registered the plug-ins. */
LIRAFON_ENGINE_API LirafonEngineRef LirafonEngineCreate(const LirafonEngineProject* project);
/* Only for an engine that was never handed to a view controller. */
LIRAFON_ENGINE_API void LirafonEngineDestroy(LirafonEngineRef engine);

/* Creates a view of the given size in physical pixels and takes ownership of the engine. NULL when
 * no view can be made; the engine is then destroyed. */
LIRAFON_ENGINE_API LirafonViewControllerRef LirafonViewControllerCreate(int width, int height,
                                                                         LirafonEngineRef engine);
/* Releases the view and the engine. */
LIRAFON_ENGINE_API void LirafonViewControllerDestroy(LirafonViewControllerRef controller);
LIRAFON_ENGINE_API LirafonEngineRef LirafonViewControllerGetEngine(LirafonViewControllerRef controller);
LIRAFON_ENGINE_API LirafonViewRef LirafonViewControllerGetView(LirafonViewControllerRef controller);
LIRAFON_ENGINE_API void LirafonViewControllerForceRedraw(LirafonViewControllerRef controller);
/* Offers a top-level window message to the engine and its plug-ins; true when one of them handled
 * it, with its result in *result. Platforms without such messages always answer false. */
LIRAFON_ENGINE_API bool LirafonViewControllerHandleTopLevelWindowProc(
    LirafonViewControllerRef controller, void* window, unsigned int message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

/* The view's native window: an HWND on Windows, the window id on Linux. */
LIRAFON_ENGINE_API void* LirafonViewGetNativeWindow(LirafonViewRef view);

LIRAFON_ENGINE_API void LirafonEngineReloadSystemFonts(LirafonEngineRef engine);
/* The callback runs once, when the next frame has been presented. */
LIRAFON_ENGINE_API void LirafonEngineSetNextFrameCallback(LirafonEngineRef engine,
                                                          LirafonNextFrameCallback callback,
                                                          void* user_data);
LIRAFON_ENGINE_API LirafonPluginRegistrarRef LirafonEngineGetRegistrarForPlugin(
    LirafonEngineRef engine, const char* plugin_name);

/* DPI of a monitor (an HMONITOR on Windows; ignored elsewhere, where the primary screen answers). */
LIRAFON_ENGINE_API unsigned int LirafonGetDpiForMonitor(void* monitor);
LIRAFON_ENGINE_API void LirafonEngineResyncOutputStreams(void);

/* Linux only: shows the view, which is the program's top-level window there. On Windows the
 * host shows its own window. */
LIRAFON_ENGINE_API void LirafonViewShow(LirafonViewRef view);

/* Linux only: runs the event loop until the view is closed; 0 after a normal close. On Windows
 * the host runs the message loop itself. */
LIRAFON_ENGINE_API int LirafonEngineRunEventLoop(LirafonEngineRef engine);

#ifdef __cplusplus
}
#endif
