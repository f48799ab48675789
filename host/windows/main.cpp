// The program on Windows: prepares the process, opens the main window, whose creation starts the
// engine on the application library, and runs the message loop until that window is closed.
#include "command_line.h"
#include "console.h"
#include "engine_window.h"

#include "../common/engine_project.h"

#include <objbase.h>
#include <windows.h>

namespace {

constexpr wchar_t kWindowTitle[] = L"Lira Fon";
constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    // A program started from a console prints there; one started under a debugger gets its own.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project = EngineProject::forDataFolder(L"data");
    project.entrypointArguments = ReadCommandLineArgs();

    int exitCode = 1;
    {
        EngineWindow window(project);
        if (window.Create(kWindowTitle, kOrigin, kSize)) {
            window.SetQuitOnClose(true);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            CoUninitialize();
            exitCode = 0;
        }
    }
    return exitCode;
}
