/*
 * Changes process and user state for the length of a test, runs the message loop and looks for the
 * host's windows. ScopedVariable and ScopedAppTheme read the earlier value before writing their
 * own and put it back when destroyed; where they remembered none, they delete the value. Nested
 * objects therefore have to end in reverse order, as scopes do.
 */
#include "win32_test_support.h"

namespace {

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

std::optional<DWORD> readAppTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

BOOL CALLBACK countHostWindow(HWND window, LPARAM count)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // EnumWindows() offers the top-level windows of other processes too, so the owner has to match
    // as well as the class.
    if (process == GetCurrentProcessId() && std::wstring(className) == kHostWindowClass)
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

ScopedVariable::ScopedVariable(const wchar_t* name, const std::wstring& value)
    : m_name(name)
{
    wchar_t previous[1024];
    const DWORD length = GetEnvironmentVariableW(name, previous, 1024);
    if (length > 0 && length < 1024)
        m_previous = previous;
    SetEnvironmentVariableW(name, value.c_str());
}

ScopedVariable::~ScopedVariable()
{
    SetEnvironmentVariableW(m_name.c_str(), m_previous ? m_previous->c_str() : nullptr);
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs, std::optional<WPARAM>* quitCode)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done() && GetTickCount64() < deadline) {
        // Wakes for a message or after 10 ms, so done() is also asked again when it waits for
        // something that sends no message, such as a line in a file.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                if (quitCode)
                    *quitCode = message.wParam;
                // The quit message has left the queue by now, so *quitCode is its only trace;
                // messages behind it stay undispatched.
                return done();
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return done();
}

ScopedAppTheme::ScopedAppTheme(std::optional<DWORD> appsUseLightTheme)
    : m_previous(readAppTheme())
{
    set(appsUseLightTheme);
}

ScopedAppTheme::~ScopedAppTheme()
{
    set(m_previous);
}

void ScopedAppTheme::set(std::optional<DWORD> appsUseLightTheme)
{
    if (appsUseLightTheme) {
        const DWORD value = *appsUseLightTheme;
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_DWORD, &value, sizeof(value));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue);
    }
}

int HostWindowCount()
{
    int count = 0;
    EnumWindows(countHostWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

bool HostWindowClassRegistered()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A null module name means the program itself, even when a library makes this call.
    return GetClassInfoExW(GetModuleHandleW(nullptr), kHostWindowClass, &windowClass) != 0;
}
