// Helpers of the Windows tests: process environment, the message loop and the user's app theme.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// Sets an environment variable of this process, which the programs it starts inherit, and
// restores the earlier value when destroyed.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring m_name;
    std::optional<std::wstring> m_previous;
};

// Dispatches this thread's messages until done() holds, the time runs out or the quit message
// arrives (its code then goes to *quitCode when given); answers done().
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000,
                       std::optional<WPARAM>* quitCode = nullptr);

// Sets the user's AppsUseLightTheme value (none: deleted) and restores it when destroyed.
class ScopedAppTheme {
public:
    explicit ScopedAppTheme(std::optional<DWORD> appsUseLightTheme);
    ~ScopedAppTheme();
    ScopedAppTheme(const ScopedAppTheme&) = delete;
    ScopedAppTheme& operator=(const ScopedAppTheme&) = delete;

    static void set(std::optional<DWORD> appsUseLightTheme);

private:
    std::optional<DWORD> m_previous;
};

// The top-level windows of the host's window class that this process owns.
int HostWindowCount();
bool HostWindowClassRegistered();
inline constexpr wchar_t kHostWindowClass[] = L"HOST_RUNNER_WIN32_WINDOW";
