// Win32Window: DPI-scaled creation, the window class and its registration, the child content, the
// message handling and the title bar's theme, through real windows.
#include "support/check.h"
#include "support/observations.h"
#include "support/test_engine_controls.h"
#include "support/win32_test_support.h"

#include <win32_window.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// At 96 DPI these two come through Create unchanged. At 120 DPI they grow by 1.25, so 1280x720
// becomes 1600x900 and the origin's 12.5 is cut to 12.
constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};

// FindWindowW sees hidden windows too, which matters because Create leaves the window hidden. It
// matches by class and title, so windows that exist side by side need different titles; with no
// match the result is null.
HWND hostWindow(const wchar_t* title)
{
    return FindWindowW(kHostWindowClass, title);
}

RECT windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT clientRectOnScreen(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    // A client rectangle starts at 0,0. Mapping it as two points moves both corners to screen
    // coordinates, so it can be compared with what windowRect returns.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Writes position and size rather than two corners: {100, 120, 1100, 820} becomes "100,120
// 1000x700".
std::string show(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// A plain child window to serve as content, parked under a message-only parent until adopted.
HWND makeContent()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Empties the thread's queue of quit messages, since one left by an earlier case would be taken
// for the answer of the next. Unlike GetMessageW, PeekMessageW returns nonzero for WM_QUIT, so the
// loop runs until none is left.
void discardQuitMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

struct ThemeRow {
    const char* name;
    // An empty optional means the value is absent, which is a different case from 0 and from 1.
    std::optional<DWORD> appsUseLightTheme;
    std::vector<std::string> expected;
};

// The attribute is the inverse of the setting: an appsUseLightTheme of 0 gives value=1 here, and
// any other number gives value=0.
const std::string kDarkOn = "window=HOST_RUNNER_WIN32_WINDOW attribute=20 value=1 size=4";
const std::string kDarkOff = "window=HOST_RUNNER_WIN32_WINDOW attribute=20 value=0 size=4";

} // namespace

TEST_CASE(createsHiddenWindowScaledByTheMonitorDpi)
{
    struct Row {
        const char* name;
        const wchar_t* dpi;
        const char* expected;
    };
    const Row rows[] = {
        {"96 DPI", L"96", "10,10 1280x720"},
        {"120 DPI", L"120", "12,12 1600x900"},
        {"144 DPI", L"144", "15,15 1920x1080"},
        {"168 DPI, 17.5 truncated", L"168", "17,17 2240x1260"},
    };
    for (const auto& row : rows) {
        check::Row scope(row.name);
        // The DPI must be in place before Create runs. Locals end in reverse order, so the window
        // is destroyed while the variable and the recorder still exist.
        ScopedVariable dpi(test_engine::kDpiVariable, row.dpi);
        Observations observations;
        Win32Window window;
        CHECK(window.Create(L"scaled", kOrigin, kSize));
        HWND handle = hostWindow(L"scaled");
        CHECK(handle);
        // Position and size scale by DPI / 96 and drop the fraction. At 168 DPI the factor is
        // 1.75: 10 becomes 17.5 and then 17, 1280 becomes 2240 and 720 becomes 1260.
        CHECK_EQ(show(windowRect(handle)), std::string(row.expected));
        CHECK(!IsWindowVisible(handle));
        // WS_OVERLAPPEDWINDOW is several bits, so the masked style is compared with the whole
        // value; a plain nonzero test would pass with just one of them set.
        CHECK_EQ(GetWindowLongW(handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
        // The system adds WS_EX_WINDOWEDGE to framed windows by itself, so that bit is left out of
        // the comparison.
        CHECK_EQ(GetWindowLongW(handle, GWL_EXSTYLE) & ~(WS_EX_WINDOWEDGE), 0L);

        // The monitor is looked up from the unscaled origin, and the list of one entry also proves
        // that the DPI is asked for once per Create.
        HMONITOR nearest = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONEAREST);
        CHECK_EQ(observations.withPrefix("dpi-asked "), std::vector<std::string>{"monitor=" + PointerText(nearest)});
    }
}

TEST_CASE(registersTheWindowClassOnFirstUse)
{
    // Holds only while no Win32Window from an earlier case is alive, because a living object keeps
    // the class registered.
    CHECK(!HostWindowClassRegistered());
    Win32Window window;
    CHECK(window.Create(L"class", kOrigin, kSize));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    CHECK(GetClassInfoExW(GetModuleHandleW(nullptr), kHostWindowClass, &windowClass));
    CHECK_EQ(windowClass.style, UINT(CS_HREDRAW | CS_VREDRAW));
    CHECK(windowClass.lpfnWndProc == &Win32Window::WindowProc);
    CHECK(windowClass.hCursor == LoadCursorW(nullptr, IDC_ARROW));
    CHECK(windowClass.hbrBackground == nullptr);
    CHECK(windowClass.lpszMenuName == nullptr);
    CHECK_EQ(windowClass.cbClsExtra, 0);
    CHECK_EQ(windowClass.cbWndExtra, 0);
}

TEST_CASE(unregistersTheClassWhenTheLastWindowObjectIsGone)
{
    // Held by pointer so that each object can be ended between two checks. The class follows the
    // number of living objects, not the number of open windows.
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    CHECK(first->Create(L"first", kOrigin, kSize));
    CHECK(second->Create(L"second", kOrigin, kSize));
    CHECK_EQ(HostWindowCount(), 2);

    first.reset();
    CHECK_EQ(HostWindowCount(), 1);
    CHECK(HostWindowClassRegistered());

    // A destroyed window does not end its object's claim on the class.
    second->Destroy();
    CHECK_EQ(HostWindowCount(), 0);
    CHECK(HostWindowClassRegistered());

    second.reset();
    CHECK(!HostWindowClassRegistered());

    // The class comes back for the next window.
    Win32Window third;
    CHECK(third.Create(L"third", kOrigin, kSize));
    CHECK(HostWindowClassRegistered());
}

TEST_CASE(secondCreateReplacesTheWindow)
{
    Win32Window window;
    CHECK(window.Create(L"old", kOrigin, kSize));
    HWND old = hostWindow(L"old");
    CHECK(window.Create(L"new", kOrigin, kSize));
    // The handle was saved before the second Create, so this shows that the old window itself was
    // destroyed and not merely retitled.
    CHECK(!IsWindow(old));
    CHECK(hostWindow(L"new"));
    CHECK_EQ(HostWindowCount(), 1);
}

TEST_CASE(showsTheWindowNormally)
{
    Win32Window window;
    CHECK(window.Create(L"shown", kOrigin, kSize));
    HWND handle = hostWindow(L"shown");
    // Show returns whether the window was visible before the call, hence false the first time and
    // true the second.
    CHECK(!window.Show());
    CHECK(IsWindowVisible(handle));
    CHECK(!IsIconic(handle));
    CHECK(!IsZoomed(handle));
    CHECK(window.Show());
}

TEST_CASE(destructionPostsQuitOnlyWhenAsked)
{
    for (const bool quitOnClose : {true, false}) {
        check::Row scope(quitOnClose ? "quit on close" : "no quit on close");
        discardQuitMessages();
        Win32Window window;
        CHECK(window.Create(L"closing", kOrigin, kSize));
        window.SetQuitOnClose(quitOnClose);
        HWND handle = hostWindow(L"closing");
        // The window belongs to this thread, so SendMessageW runs its procedure directly. When it
        // returns, the window is destroyed and any quit message is already posted, and nothing has
        // to be pumped.
        SendMessageW(handle, WM_CLOSE, 0, 0);
        CHECK(!IsWindow(handle));
        MSG message;
        const bool quit = PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        CHECK_EQ(quit, quitOnClose);
        if (quit)
            CHECK_EQ(message.wParam, WPARAM(0));
    }
}

TEST_CASE(contentFillsTheClientAreaAndTakesTheFocus)
{
    Win32Window window;
    CHECK(window.Create(L"content", kOrigin, kSize));
    HWND handle = hostWindow(L"content");
    window.Show();
    HWND content = makeContent();
    window.SetContent(content);
    CHECK(GetParent(content) == handle);
    CHECK_EQ(show(windowRect(content)), show(clientRectOnScreen(handle)));
    CHECK(GetFocus() == content);

    // Moving and resizing reach the window procedure before SetWindowPos returns, so the content
    // can be measured at once.
    SetWindowPos(handle, nullptr, 40, 50, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    CHECK_EQ(show(windowRect(content)), show(clientRectOnScreen(handle)));

    // Takes the focus away from the content first; otherwise the last check would pass on the
    // focus that SetContent gave.
    SetFocus(handle);
    CHECK(GetFocus() == handle);
    SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    CHECK(GetFocus() == content);
}

TEST_CASE(dpiChangeMovesToTheSuggestedRectangle)
{
    Win32Window window;
    CHECK(window.Create(L"dpi change", kOrigin, kSize));
    HWND handle = hostWindow(L"dpi change");
    // 1000x700 is not what scaling would give: at 192 DPI, 1280x720 would become 2560x1440. Only a
    // window that takes the suggested rectangle as it is can pass.
    RECT suggested{100, 120, 1100, 820};
    CHECK_EQ(SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested)), 0);
    CHECK_EQ(show(windowRect(handle)), show(suggested));
}

TEST_CASE(titleBarFollowsTheAppTheme)
{
    const ThemeRow rows[] = {
        {"dark app theme", 0, {kDarkOn}},
        {"light app theme", 1, {kDarkOff}},
        {"any other value is light", 2, {kDarkOff}},
        {"no theme value", std::nullopt, {}},
    };
    for (const auto& row : rows) {
        check::Row scope(row.name);
        // Create applies the theme, so the setting has to be in place before it.
        ScopedAppTheme theme(row.appsUseLightTheme);
        Observations observations;
        Win32Window window;
        CHECK(window.Create(L"theme", kOrigin, kSize));
        CHECK_EQ(observations.withPrefix("dwm-attribute "), row.expected);
    }
}

TEST_CASE(colorizationChangeAppliesTheThemeAgain)
{
    ScopedAppTheme theme(1);
    Observations observations;
    Win32Window window;
    CHECK(window.Create(L"colorization", kOrigin, kSize));
    HWND handle = hostWindow(L"colorization");
    CHECK_EQ(observations.withPrefix("dwm-attribute "), std::vector<std::string>{kDarkOff});

    ScopedAppTheme::set(0);
    CHECK_EQ(SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
    // The recorder keeps what it saw earlier, so the entry from Create comes first and the message
    // adds just one more.
    CHECK_EQ(observations.withPrefix("dwm-attribute "), (std::vector<std::string>{kDarkOff, kDarkOn}));

    // Without a value the title bar keeps what it has.
    ScopedAppTheme::set(std::nullopt);
    SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK_EQ(observations.withPrefix("dwm-attribute "), (std::vector<std::string>{kDarkOff, kDarkOn}));
}
