/*
 * Creates a native window and routes its messages to the C++ object that owns it. Create passes
 * the object's address to CreateWindowExW, WindowProc stores it with the handle during
 * WM_NCCREATE, and later messages go from there to the virtual HandleMessage. A child window
 * handed to SetContent is refitted on WM_SIZE and focused on WM_ACTIVATE. The objects share one
 * window class, registered on demand and released when a Destroy() finds the count of live objects
 * at 0.
 */
#include "win32_window.h"

#include "resource.h"

#include <lirafon/engine.h>

#include <dwmapi.h>

namespace {

constexpr wchar_t kWindowClassName[] = L"HOST_RUNNER_WIN32_WINDOW";
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers do not name.
constexpr DWORD kUseImmersiveDarkMode = 20;

// Counts the Win32Window objects alive; the window class is unregistered when it reaches 0.
int g_liveWindowCount = 0;

// Registers the window class on first use and remembers whether it is registered.
class WindowClassRegistrar {
public:
    static WindowClassRegistrar& instance()
    {
        static WindowClassRegistrar registrar;
        return registrar;
    }

    // Call this before CreateWindowExW, which finds the class by this name. After unregister() the
    // next call registers the class again.
    const wchar_t* className()
    {
        if (!m_registered) {
            // No background brush: the content covers the client area.
            WNDCLASSW windowClass{};
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = kWindowClassName;
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
            windowClass.lpfnWndProc = Win32Window::WindowProc;
            RegisterClassW(&windowClass);
            m_registered = true;
        }
        return kWindowClassName;
    }

    void unregister()
    {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        m_registered = false;
    }

private:
    bool m_registered = false;
};

// Windows before 10 (1607) have no non-client DPI scaling, so the function is looked up.
void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    // The detour through void (*)() is the conversion that GCC accepts between function types.
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

// The fraction is dropped: at 120 DPI the factor is 1.25, so 10 becomes 12 and 1280 becomes 1600.
int scale(unsigned int logical, double factor)
{
    return static_cast<int>(logical * factor);
}

} // namespace

Win32Window::Win32Window()
{
    ++g_liveWindowCount;
}

Win32Window::~Win32Window()
{
    // The count falls before Destroy() runs, so that the last object sees 0 there and releases the
    // window class. Subclass overrides of OnDestroying and HandleMessage no longer run at this
    // point; a subclass that needs them must call Destroy() in its own destructor.
    --g_liveWindowCount;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size)
{
    Destroy();

    const wchar_t* className = WindowClassRegistrar::instance().className();

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    // The lookup uses the unscaled origin, since the factor depends on the monitor it finds.
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double scaleFactor = LirafonGetDpiForMonitor(monitor) / 96.0;

    // WindowProc receives `this` as lpCreateParams and sets m_window before this call returns, so
    // OnCreated can already use SetContent and ClientArea.
    HWND window = CreateWindowExW(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, scale(origin.x, scaleFactor),
                                  scale(origin.y, scaleFactor), scale(size.width, scaleFactor),
                                  scale(size.height, scaleFactor), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;

    ApplySystemTheme(window);
    // If OnCreated returns false the window still exists, until Destroy(), another Create or the
    // destructor removes it.
    return OnCreated();
}

void Win32Window::Destroy()
{
    OnDestroying();
    // DestroyWindow sends WM_DESTROY before it returns, and that handler clears m_window and calls
    // Destroy() again. The inner call skips this block, but OnDestroying runs in both, so an
    // override must tolerate repeated calls.
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (g_liveWindowCount == 0)
        WindowClassRegistrar::instance().unregister();
}

bool Win32Window::Show()
{
    return ShowWindow(m_window, SW_SHOWNORMAL) != 0;
}

void Win32Window::SetContent(HWND content)
{
    m_content = content;
    // The parent comes first, because MoveWindow places a child relative to its parent's client
    // area.
    SetParent(content, m_window);
    const RECT frame = ClientArea();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(m_content);
}

void Win32Window::SetQuitOnClose(bool quitOnClose)
{
    m_quitOnClose = quitOnClose;
}

RECT Win32Window::ClientArea()
{
    RECT frame{};
    GetClientRect(m_window, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* creation = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        enableNonClientDpiScaling(window);
        static_cast<Win32Window*>(creation->lpCreateParams)->m_window = window;
    } else if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleMessage(window, message, wparam, lparam);
    }
    // WM_NCCREATE ends here too, as do messages that arrive before it, when no object is stored
    // yet.
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::ApplySystemTheme(HWND window)
{
    DWORD light = 0;
    DWORD size = sizeof(light);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &light,
                     &size) != ERROR_SUCCESS)
        return;
    const BOOL dark = light == 0;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        m_window = nullptr;
        Destroy();
        // The quit message makes GetMessageW return 0, which ends the loop in wWinMain.
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        // lparam points to the rectangle Windows proposes for the new DPI; a change of size then
        // brings WM_SIZE, which refits the content.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (m_content) {
            const RECT frame = ClientArea();
            MoveWindow(m_content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        if (m_content)
            SetFocus(m_content);
        return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    }
    return DefWindowProcW(m_window, message, wparam, lparam);
}

bool Win32Window::OnCreated()
{
    return true;
}

void Win32Window::OnDestroying()
{
}
