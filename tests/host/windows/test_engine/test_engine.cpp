// The engine the Windows tests run the host against: the operations of lirafon/engine.h on plain
// Win32. Its view is a child window that paints one colour; a redraw presents a frame on the next
// turn of the message loop. It writes what the host asked of it as observations.
#include <lirafon/engine.h>

#include "../support/observations.h"
#include "../support/test_engine_controls.h"
#include "../support/test_registrar.h"
#include "../support/win32_test_support.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <io.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

// The start of this library's image, which is its module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// What the engine remembers between the host's calls. It owns the registrars, so the pointers
// handed out for them end with it.
struct LirafonEngine {
    std::map<std::string, std::unique_ptr<LirafonPluginRegistrar>> registrars;
    LirafonNextFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
};

// Owns the engine once the view exists: deleting the controller deletes the engine too, without an
// "engine-destroy" observation.
struct LirafonViewController {
    std::unique_ptr<LirafonEngine> engine;
    HWND view = nullptr;
};

namespace {

constexpr wchar_t kViewClassName[] = L"LirafonTestEngineView";
constexpr UINT kPresentFrame = WM_APP + 1;

HINSTANCE engineModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Unset, empty and longer than 255 characters all come back as an empty string.
std::wstring variable(const wchar_t* name)
{
    wchar_t value[256];
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256 ? std::wstring(value) : std::wstring();
}

std::string utf8(const wchar_t* text)
{
    if (!text)
        return "(none)";
    // With -1 the size includes the terminator: "ab" measures 3, and the result is made 2 long.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

// Left, top, width and height: corners 10,20 and 110,70 give "10,20,100x50".
std::string rectangle(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Paints, then runs the waiting callback and observes the top-level window. Visibility is read on
// both sides of the callback, which shows whether the host made its window visible in it. With no
// callback waiting, nothing is observed.
void presentFrame(LirafonViewController* controller)
{
    InvalidateRect(controller->view, nullptr, TRUE);
    UpdateWindow(controller->view);
    LirafonEngine* engine = controller->engine.get();
    // Taken out before the call, so that it runs once and a callback registered during the call is
    // kept for a later frame.
    const auto callback = std::exchange(engine->nextFrame, nullptr);
    if (!callback)
        return;
    HWND top = GetAncestor(controller->view, GA_ROOT);
    const bool visibleBefore = IsWindowVisible(top);
    callback(engine->nextFrameData);
    const bool visibleAfter = IsWindowVisible(top);
    RECT window{};
    RECT client{};
    RECT view{};
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    // Client rectangles start at 0,0, so comparing these two compares sizes, not positions.
    GetClientRect(controller->view, &view);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(top, &placement);
    Observe("frame visible-before=" + std::to_string(visibleBefore) + " visible-after=" + std::to_string(visibleAfter) +
            " show=" + std::to_string(placement.showCmd) +
            " icon=" + std::to_string(GetClassLongPtrW(top, GCLP_HICON) != 0) + " window=" + rectangle(window) +
            " view-fills-client=" + std::to_string(EqualRect(&client, &view) != 0));
    // Posted, not sent, so this frame is finished before the window handles its closing.
    if (variable(test_engine::kCloseAfterFirstFrameVariable) == L"1")
        PostMessageW(top, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint() also marks the area as painted; without it Windows would keep asking for
        // WM_PAINT.
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    case kPresentFrame:
        presentFrame(reinterpret_cast<LirafonViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void observeConsole()
{
    // _isatty() answers any nonzero number for a terminal; the comparison turns it into 1.
    Observe("console window=" + PointerText(GetConsoleWindow()) + " stdout-tty=" + std::to_string(_isatty(1) != 0) +
            " stderr-tty=" + std::to_string(_isatty(2) != 0));
}

} // namespace

extern "C" {

// Records the surroundings the host has prepared by now (console, COM apartment, the thread's DPI
// awareness) before the project itself. The caller owns the engine until it passes it to
// LirafonViewControllerCreate().
LirafonEngineRef LirafonEngineCreate(const LirafonEngineProject* project)
{
    observeConsole();
    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    // The call fails on a thread without COM, which is observed as "none".
    Observe("apartment " + (SUCCEEDED(CoGetApartmentType(&apartment, &qualifier)) ? std::to_string(int(apartment))
                                                                                  : std::string("none")));
    Observe("dpi-awareness " +
            std::to_string(int(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()))));
    Observe("engine-create assets=" + utf8(project->assets_path) + " icu=" + utf8(project->icu_data_path) +
            " library=" + utf8(project->app_library_path) + " entrypoint=" +
            (project->entrypoint ? project->entrypoint : "(none)") + " options=" + std::to_string(project->option1) +
            "," + std::to_string(project->option2) + "," + std::to_string(project->option3) +
            " arguments=" + std::to_string(project->entrypoint_argc));
    // A first argument "ab" is observed as "argument 0 6162".
    for (int i = 0; i < project->entrypoint_argc; ++i)
        Observe("argument " + std::to_string(i) + " " + HexBytes(project->entrypoint_argv[i]));
    return new LirafonEngine;
}

// For an engine that no view controller has taken over.
void LirafonEngineDestroy(LirafonEngineRef engine)
{
    Observe("engine-destroy");
    delete engine;
}

LirafonViewControllerRef LirafonViewControllerCreate(int width, int height, LirafonEngineRef engineRef)
{
    // Taken over before anything can fail, so each return of null below deletes the engine too,
    // and the caller must not use it again.
    std::unique_ptr<LirafonEngine> engine(engineRef);
    if (variable(test_engine::kFailViewVariable) == L"1") {
        Observe("view-create-failed");
        return nullptr;
    }
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProc;
    viewClass.hInstance = engineModule();
    viewClass.lpszClassName = kViewClassName;
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // For a second view this fails because the class exists already, and the first registration
    // serves.
    RegisterClassW(&viewClass);

    auto controller = std::make_unique<LirafonViewController>();
    // Like a real engine's view, the child waits under a message-only parent until the host adopts it.
    controller->view = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                       HWND_MESSAGE, nullptr, engineModule(), nullptr);
    if (!controller->view)
        return nullptr;
    // viewProc() finds the controller through this when a frame is due; release() below leaves the
    // address unchanged.
    SetWindowLongPtrW(controller->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller.get()));
    controller->engine = std::move(engine);
    Observe("view-create " + std::to_string(width) + "x" + std::to_string(height));
    return controller.release();
}

void LirafonViewControllerDestroy(LirafonViewControllerRef controller)
{
    Observe("view-controller-destroy");
    // The window goes first, while the controller that its user data points to still exists.
    DestroyWindow(controller->view);
    delete controller;
}

LirafonEngineRef LirafonViewControllerGetEngine(LirafonViewControllerRef controller)
{
    return controller->engine.get();
}

LirafonViewRef LirafonViewControllerGetView(LirafonViewControllerRef controller)
{
    // The view reference is the window handle itself under another type, so
    // LirafonViewGetNativeWindow() can return it as it is.
    return reinterpret_cast<LirafonViewRef>(controller->view);
}

void LirafonViewControllerForceRedraw(LirafonViewControllerRef controller)
{
    Observe("force-redraw");
    // Posting returns at once, so a callback registered after this call, but before messages are
    // next dispatched, still gets this frame.
    PostMessageW(controller->view, kPresentFrame, 0, 0);
}

bool LirafonViewControllerHandleTopLevelWindowProc(LirafonViewControllerRef, void*, unsigned int message, uintptr_t,
                                                   intptr_t, intptr_t* result)
{
    // Compared as text: "16" claims WM_CLOSE, "0x10" claims nothing, and an unset variable equals
    // no number.
    if (variable(test_engine::kClaimVariable) != std::to_wstring(message))
        return false;
    Observe("claimed " + std::to_string(message));
    *result = test_engine::kClaimResult;
    return true;
}

void* LirafonViewGetNativeWindow(LirafonViewRef view)
{
    return view;
}

void LirafonEngineReloadSystemFonts(LirafonEngineRef)
{
    Observe("reload-system-fonts");
}

// Holds one callback: registering again before a frame replaces the earlier one with its data.
void LirafonEngineSetNextFrameCallback(LirafonEngineRef engine, LirafonNextFrameCallback callback, void* userData)
{
    Observe("next-frame-callback");
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
}

LirafonPluginRegistrarRef LirafonEngineGetRegistrarForPlugin(LirafonEngineRef engine, const char* pluginName)
{
    Observe(std::string("registrar ") + pluginName);
    // A new name gets an empty entry, filled below; asking again for the same name gives the same
    // registrar.
    auto& registrar = engine->registrars[pluginName];
    if (!registrar) {
        registrar = std::make_unique<LirafonPluginRegistrar>();
        // Cuts a long name to 63 characters and a terminator.
        std::snprintf(registrar->name, sizeof(registrar->name), "%s", pluginName);
    }
    return registrar.get();
}

unsigned int LirafonGetDpiForMonitor(void* monitor)
{
    Observe("dpi-asked monitor=" + PointerText(monitor));
    const std::wstring dpi = variable(test_engine::kDpiVariable);
    // The monitor plays no part in the answer: "120" gives 120 for whichever one is asked about.
    return dpi.empty() ? test_engine::kDefaultDpi : unsigned(std::wcstoul(dpi.c_str(), nullptr, 10));
}

void LirafonEngineResyncOutputStreams(void)
{
    Observe("resync-output-streams");
}

} // extern "C"

// What the program left behind once its entry has returned.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID processEnding)
{
    // The last parameter is null when the library is merely unloaded, so only the end of the
    // process is observed.
    if (reason == DLL_PROCESS_DETACH && processEnding)
        Observe("process-end host-windows=" + std::to_string(HostWindowCount()) +
                " class-registered=" + std::to_string(HostWindowClassRegistered()));
    return TRUE;
}
