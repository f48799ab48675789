// EngineWindow: the engine and its view made with the window, the plug-ins, the first frame, the
// engine's first look at every top-level message and the release of the engine on close.
#include "support/check.h"
#include "support/observations.h"
#include "support/test_engine_controls.h"
#include "support/win32_test_support.h"

#include <engine_window.h>
#include <lirafon/plugin_contract.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};
constexpr wchar_t kTitle[] = L"Lira Fon";

// The relative folder data is what the expected engine paths, such as data\app.so, are built from.
EngineProject project(std::vector<std::string> arguments)
{
    EngineProject result = EngineProject::forDataFolder(L"data");
    result.entrypointArguments = std::move(arguments);
    return result;
}

// Finds the window by class and title, so the answer is clear only while one such window exists;
// null when there is none.
HWND hostWindow()
{
    return FindWindowW(kHostWindowClass, kTitle);
}

std::string size(const RECT& rect)
{
    return std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// Where a line first appears among the observations; -1 when it does not.
long position(const std::vector<std::string>& lines, const std::string& line)
{
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : long(found - lines.begin());
}

} // namespace

TEST_CASE(startsTheEngineOnTheProjectWithAViewOfTheClientSize)
{
    Observations observations;
    EngineWindow window(project({"--first", ""}));
    CHECK(window.Create(kTitle, kOrigin, kSize));
    HWND handle = hostWindow();

    CHECK_EQ(observations.withPrefix("engine-create "),
             std::vector<std::string>{"assets=data\\app_assets icu=data\\icudtl.dat library=data\\app.so "
                                      "entrypoint=(none) options=0,0,0 arguments=2"});
    // Each line holds the index and the bytes in hex: 2d 2d 66 69 72 73 74 is --first. The second
    // line ends after its index, which shows that an empty argument is passed on and not dropped.
    CHECK_EQ(observations.withPrefix("argument "), (std::vector<std::string>{"0 2d2d6669727374", "1 "}));

    // The expected size is read from the live window and not from kSize, since the window's frame
    // and DPI scaling can make the two differ.
    RECT client{};
    GetClientRect(handle, &client);
    CHECK_EQ(observations.withPrefix("view-create "), std::vector<std::string>{size(client)});

    HWND view = GetWindow(handle, GW_CHILD);
    CHECK(view);
    CHECK(GetParent(view) == handle);
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    CHECK_EQ(size(viewRect), size(client));
}

TEST_CASE(registersThePluginsInTheFixedOrderBeforeTheFirstFrame)
{
    Observations observations;
    EngineWindow window(project({}));
    CHECK(window.Create(kTitle, kOrigin, kSize));

    std::vector<std::string> expected;
    // The expected lines come from the contract's own list, so this comparison follows a change of
    // order there. Each plug-in must also get the registrar that bears its own name.
    for (const auto name : lirafon::plugins::kRegistrationOrder)
        expected.push_back(std::string(name) + " registrar=" + std::string(name));
    CHECK_EQ(observations.withPrefix("plugin "), expected);

    // The plug-ins come once the view exists, and the frame is asked for once they are all there.
    const auto lines = observations.lines();
    const auto views = observations.withPrefix("view-create ");
    // The index into views below is valid only with one line present.
    CHECK_EQ(views.size(), size_t(1));
    const long view = position(lines, "view-create " + views[0]);
    // These two names are written out and stand for the ends of kRegistrationOrder. A new first or
    // last plug-in there has to be entered here as well.
    const long firstPlugin = position(lines, "plugin deep_links registrar=deep_links");
    const long lastPlugin = position(lines, "plugin window_manager registrar=window_manager");
    const long callback = position(lines, "next-frame-callback");
    const long redraw = position(lines, "force-redraw");
    // A missing line has position -1, so the view is held against 0 first. The later comparisons
    // then put the plug-ins after the view, the callback after the plug-ins and the redraw after
    // the callback.
    CHECK(view >= 0 && firstPlugin > view);
    CHECK(callback > lastPlugin);
    CHECK(redraw > callback);
}

TEST_CASE(staysHiddenUntilTheFirstFrame)
{
    Observations observations;
    EngineWindow window(project({}));
    CHECK(window.Create(kTitle, kOrigin, kSize));
    HWND handle = hostWindow();
    // Create has returned but no messages have been pumped yet, so the window must exist, hidden,
    // with no frame reported.
    CHECK(!IsWindowVisible(handle));
    CHECK(observations.withPrefix("frame ").empty());

    CHECK(PumpMessagesUntil([&] { return !observations.withPrefix("frame ").empty(); }));
    const auto frames = observations.withPrefix("frame ");
    CHECK_EQ(frames.size(), size_t(1));
    // Only the start of the line is compared; the rest describes the window's place and size,
    // which this test leaves open.
    CHECK(frames[0].starts_with("visible-before=0 visible-after=1 show=1 "));
    CHECK(IsWindowVisible(handle));
}

TEST_CASE(theEngineSeesTopLevelMessagesFirst)
{
    struct Row {
        const char* name;
        bool claimed;
    };
    // WM_DPICHANGED suits both cases because handling it leaves a trace: the window moves to the
    // suggested rectangle. If the engine claims the message, its result is returned and the window
    // stays where it was.
    for (const Row& row : {Row{"claimed by the engine", true}, Row{"left to the window", false}}) {
        check::Row scope(row.name);
        ScopedVariable claim(test_engine::kClaimVariable, row.claimed ? std::to_wstring(WM_DPICHANGED) : L"");
        Observations observations;
        EngineWindow window(project({}));
        CHECK(window.Create(kTitle, kOrigin, kSize));
        HWND handle = hostWindow();
        RECT before{};
        GetWindowRect(handle, &before);
        RECT suggested{200, 100, 1000, 700};

        // Sent from the thread that made the window, the message goes straight to the window
        // procedure, so the result and the new rectangle can be read at once without pumping. The
        // 192 is given for both axes.
        const LRESULT result =
            SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
        RECT after{};
        GetWindowRect(handle, &after);
        if (row.claimed) {
            CHECK_EQ(result, test_engine::kClaimResult);
            CHECK(EqualRect(&after, &before));
            CHECK_EQ(observations.count("claimed " + std::to_string(WM_DPICHANGED)), 1);
        } else {
            CHECK_EQ(result, LRESULT(0));
            CHECK(EqualRect(&after, &suggested));
        }
    }
}

TEST_CASE(fontChangeReloadsTheSystemFonts)
{
    Observations observations;
    EngineWindow window(project({}));
    CHECK(window.Create(kTitle, kOrigin, kSize));
    // The zero before the message proves that the single reload afterwards was caused by it and
    // not by creation.
    CHECK_EQ(observations.count("reload-system-fonts"), 0);
    SendMessageW(hostWindow(), WM_FONTCHANGE, 0, 0);
    CHECK_EQ(observations.count("reload-system-fonts"), 1);
}

TEST_CASE(closingReleasesTheEngineAndQuits)
{
    Observations observations;
    EngineWindow window(project({}));
    CHECK(window.Create(kTitle, kOrigin, kSize));
    window.SetQuitOnClose(true);
    HWND handle = hostWindow();
    // Waiting until the window is visible lets the first frame pass, so the close meets an engine
    // that is already running.
    CHECK(PumpMessagesUntil([&] { return IsWindowVisible(handle) != FALSE; }));

    PostMessageW(handle, WM_CLOSE, 0, 0);
    std::optional<WPARAM> quit;
    // The condition is never true, so the loop ends with the quit message or at the limit of 5000.
    // In the second case quit stays empty, which is why it is checked before it is read.
    PumpMessagesUntil([] { return false; }, 5000, &quit);
    CHECK(quit.has_value());
    CHECK_EQ(*quit, WPARAM(0));
    CHECK(!IsWindow(handle));
    CHECK_EQ(observations.count("view-controller-destroy"), 1);
}

TEST_CASE(aFailedViewFailsCreationAndLeavesNoWindow)
{
    // Set before Create, which is where the view is made and where the failure has to show.
    ScopedVariable failView(test_engine::kFailViewVariable, L"1");
    Observations observations;
    {
        EngineWindow window(project({}));
        CHECK(!window.Create(kTitle, kOrigin, kSize));
        CHECK_EQ(observations.count("view-create-failed"), 1);
        // The failure has to stop creation before the later steps: no plug-in is registered and no
        // frame is asked for.
        CHECK(observations.withPrefix("plugin ").empty());
        CHECK_EQ(observations.count("next-frame-callback"), 0);
    }
    // The inner scope has destroyed the window object by now, so a window or a registered class
    // found here would be a leftover.
    CHECK_EQ(HostWindowCount(), 0);
    CHECK(!HostWindowClassRegistered());
}
