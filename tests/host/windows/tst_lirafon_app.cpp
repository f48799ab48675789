// lirafon_app.exe itself, started as a process: its arguments, its exit codes, its main window
// through the first frame and the close, the plug-ins, and its resources.
#include "support/check.h"
#include "support/observations.h"
#include "support/test_engine_controls.h"
#include "support/win32_test_support.h"

#include <lirafon/plugin_contract.h>

#include <objbase.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The limit holds for each wait on its own: for each debug event and for the final wait for the
// process to end.
constexpr DWORD kProgramTimeoutMs = 20000;

// The program is expected in the same folder as the running test. The + 1 keeps the last
// backslash, so C:\t\tests.exe leads to C:\t\lirafon_app.exe.
std::wstring programPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"lirafon_app.exe";
}

// Serves the debug events of a program started under this process as its debugger, until it ends.
void debugUntilExit()
{
    DEBUG_EVENT event;
    // Windows delivers debug events only to the thread that started the process, so this has to
    // run on the thread that called CreateProcessW.
    while (WaitForDebugEvent(&event, kProgramTimeoutMs)) {
        DWORD status = DBG_CONTINUE;
        // Windows raises a breakpoint in a debugged process as it starts; it is continued as
        // handled, or it would end the program. Other exceptions are returned to the program so
        // that its own handlers still run. The file handles that come with the process and library
        // events belong to the debugger and are closed here.
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
            event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            status = DBG_EXCEPTION_NOT_HANDLED;
        else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT)
            CloseHandle(event.u.LoadDll.hFile);
        // The program stands still until its event is continued. That includes the exit event, so
        // this comes before the return; otherwise the process would not finish ending.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            return;
    }
}

enum class Start { plain, underDebugger };

// Runs the program with the given text after its quoted path and answers its exit code; none
// when it does not end in time.
std::optional<DWORD> runProgram(const std::wstring& arguments, Start start = Start::plain)
{
    // The quotes keep a path with spaces together as the first word of the command line, so the
    // given text starts at the first real argument.
    std::wstring commandLine = L"\"" + programPath() + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    // The standard streams go to a plain file, so that only a console the program opens itself
    // makes them a terminal.
    wchar_t folder[MAX_PATH];
    wchar_t outputPath[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // With 0 as its number GetTempFileNameW picks a free name and creates the file, so the call
    // below opens a file that already exists.
    GetTempFileNameW(folder, L"out", 0, outputPath);
    // The child gets the handle only if it is marked inheritable here and CreateProcessW is also
    // told to pass handles on.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output = CreateFileW(outputPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inheritable, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = output;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    // DEBUG_ONLY_THIS_PROCESS makes this process the debugger of the program but not of processes
    // the program starts itself.
    const DWORD flags = start == Start::underDebugger ? DEBUG_ONLY_THIS_PROCESS : 0;
    // CreateProcessW may write into the command line, so it is given the string's own modifiable
    // buffer.
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                        &startup, &process);
    // The child holds its own inherited handle. The file is deleted on close, so it disappears
    // once the last handle, here or in the child, is gone.
    CloseHandle(output);
    if (!started)
        return std::nullopt;
    // The events must be served before the wait below, or the program would stay stopped at its
    // first event until the wait timed out.
    if (start == Start::underDebugger)
        debugUntilExit();
    // Stays empty after a timeout, so the 99 given to TerminateProcess does not reach the caller
    // as an exit code. A failed start also gives an empty answer, and either one fails a
    // comparison with an expected code.
    std::optional<DWORD> exitCode;
    if (WaitForSingleObject(process.hProcess, kProgramTimeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        exitCode = code;
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// The observation lines of the program's arguments, as the engine writes them.
std::vector<std::string> argumentLines(const std::vector<std::string>& arguments)
{
    // The index goes in front of the hex text: two words as the second argument becomes 1
    // 74776f20776f726473.
    std::vector<std::string> lines;
    for (size_t i = 0; i < arguments.size(); ++i)
        lines.push_back(std::to_string(i) + " " + HexBytes(arguments[i]));
    return lines;
}

std::wstring versionString(const std::vector<BYTE>& block, const std::wstring& name)
{
    void* value = nullptr;
    UINT length = 0;
    // Strings are looked up only under this one language and code page key, so a block stored
    // under another key reads as missing.
    const std::wstring path = L"\\StringFileInfo\\040904e4\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return L"(missing)";
    // For a string value the length counts characters including the closing null, which is left
    // off here. The zero length handled above would otherwise wrap around in this subtraction.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// Leaves this process without a console, or with a console window of its own, for as long as it
// lives.
class ScopedConsole {
public:
    enum Kind { none, window };
    explicit ScopedConsole(Kind kind)
    {
        // A process can have only one console, so the present one must go before AllocConsole can
        // succeed. The console that the process had before is not brought back by the destructor,
        // so later tests run without it.
        FreeConsole();
        if (kind == window)
            AllocConsole();
    }
    ~ScopedConsole() { FreeConsole(); }
    ScopedConsole(const ScopedConsole&) = delete;
    ScopedConsole& operator=(const ScopedConsole&) = delete;
};

#pragma pack(push, 2)
// Matches the layout in the resource, where an entry takes 14 bytes. Without the packing of 2 the
// compiler would pad it to 16 and move the first entry from offset 6 to 8, so the fields would be
// read from the wrong places.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
    // Stands for as many entries as count tells; the declared length of 1 only marks where they
    // begin.
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// The program file's resources, loaded as data.
class ProgramResources {
public:
    // Loading as data lets the resources be read without running code from the program or loading
    // the libraries it depends on.
    ProgramResources()
        : m_module(LoadLibraryExW(programPath().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~ProgramResources() { FreeLibrary(m_module); }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    // The view points into the loaded file and is valid only as long as this object lives. A
    // resource that is not found gives an empty view, so callers check the size before they read
    // fields. The length has to come from SizeofResource, as the data need not end in a null.
    std::string_view find(LPCWSTR name, LPCWSTR type) const
    {
        HRSRC resource = FindResourceW(m_module, name, type);
        if (!resource)
            return {};
        const auto* data = static_cast<const char*>(LockResource(LoadResource(m_module, resource)));
        return {data, SizeofResource(m_module, resource)};
    }

private:
    HMODULE m_module;
};

} // namespace

TEST_CASE(passesTheArgumentsInOrderAsUtf8)
{
    struct Row {
        const char* name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    // The program's own name is not among the expected arguments. A word that is not valid UTF-16
    // becomes an empty argument and still holds its place, so third keeps index 2 and the count
    // stays 3.
    const Row rows[] = {
        {"no arguments", L"", {}},
        {"order kept", L"one \"two words\" \u0633\u0647", {"one", "two words", "\u0633\u0647"}},
        {"unpaired surrogate", L"first \xD800 third", {"first", "", "third"}},
        {"unpaired low surrogate inside a word", L"a\xDC00z last", {"", "last"}},
        {"empty argument", L"\"\" x", {"", "x"}},
    };
    // Makes the program end by itself after its first frame. Without it runProgram would reach its
    // time limit, end the process and return no exit code.
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    for (const auto& row : rows) {
        check::Row scope(row.name);
        Observations observations;
        CHECK_EQ(runProgram(row.commandLine), std::optional<DWORD>(0));
        CHECK_EQ(observations.withPrefix("argument "), argumentLines(row.expected));
        const auto created = observations.withPrefix("engine-create ");
        // Checked before created[0] is read; it also shows that one run makes one engine.
        CHECK_EQ(created.size(), size_t(1));
        CHECK(created[0].ends_with(" arguments=" + std::to_string(row.expected.size())));
    }
}

TEST_CASE(runsTheEngineProjectOfTheDataFolder)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    CHECK_EQ(observations.withPrefix("engine-create "),
             std::vector<std::string>{"assets=data\\app_assets icu=data\\icudtl.dat library=data\\app.so "
                                      "entrypoint=(none) options=0,0,0 arguments=0"});
}

TEST_CASE(showsTheScaledWindowOnTheFirstFrameAndEndsWithZeroOnClose)
{
    struct Row {
        const char* name;
        const wchar_t* dpi;
        const char* window;
    };
    // The origin 10,10 and the size 1280x720 are scaled by DPI / 96. At 144 the factor is 1.5,
    // which gives 15,15 and 1920x1080. The space at the end of each text keeps 720 from matching a
    // longer number.
    const Row rows[] = {
        {"96 DPI", L"96", "window=10,10,1280x720 "},
        {"144 DPI", L"144", "window=15,15,1920x1080 "},
    };
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    for (const auto& row : rows) {
        check::Row scope(row.name);
        // The DPI has to be in place before the program starts, because the window is scaled when
        // it is created.
        ScopedVariable dpi(test_engine::kDpiVariable, row.dpi);
        Observations observations;
        CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));

        const auto frames = observations.withPrefix("frame ");
        CHECK_EQ(frames.size(), size_t(1));
        CHECK(frames[0].starts_with("visible-before=0 visible-after=1 show=1 icon=1 "));
        CHECK(frames[0].find(row.window) != std::string::npos);
        CHECK(frames[0].ends_with(" view-fills-client=1"));
        CHECK_EQ(observations.count("view-controller-destroy"), 1);
        // By the end of the process the program must have destroyed its window and unregistered
        // the window class itself.
        CHECK_EQ(observations.withPrefix("process-end "),
                 std::vector<std::string>{"host-windows=0 class-registered=0"});
    }
}

TEST_CASE(aFailedViewEndsWithOneAndLeavesNoWindow)
{
    // No request to close is needed here: the failed view makes the program end by itself with
    // code 1.
    ScopedVariable failView(test_engine::kFailViewVariable, L"1");
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(1));
    CHECK_EQ(observations.count("view-create-failed"), 1);
    CHECK(observations.withPrefix("frame ").empty());
    CHECK(observations.withPrefix("plugin ").empty());
    CHECK_EQ(observations.withPrefix("process-end "), std::vector<std::string>{"host-windows=0 class-registered=0"});
}

TEST_CASE(registersTheNativePluginsInTheFixedOrder)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    std::vector<std::string> expected;
    // The names come from the shared contract, so this run of the real program is held to the same
    // order as the window test.
    for (const auto name : lirafon::plugins::kRegistrationOrder)
        expected.push_back(std::string(name) + " registrar=" + std::string(name));
    CHECK_EQ(observations.withPrefix("plugin "), expected);
}

TEST_CASE(titleBarFollowsTheAppTheme)
{
    struct Row {
        const char* name;
        std::optional<DWORD> appsUseLightTheme;
        std::vector<std::string> expected;
    };
    // The attribute is the reverse of the setting: appsUseLightTheme 0 gives value 1, and 1 gives
    // value 0. When the setting is missing, no attribute may be set at all, which differs from
    // setting it to 0.
    const Row rows[] = {
        {"dark", 0, {"window=HOST_RUNNER_WIN32_WINDOW attribute=20 value=1 size=4"}},
        {"light", 1, {"window=HOST_RUNNER_WIN32_WINDOW attribute=20 value=0 size=4"}},
        {"missing", std::nullopt, {}},
    };
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    for (const auto& row : rows) {
        check::Row scope(row.name);
        // Put in place before the start, so that the program finds this theme when it creates its
        // window.
        ScopedAppTheme theme(row.appsUseLightTheme);
        Observations observations;
        CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
        CHECK_EQ(observations.withPrefix("dwm-attribute "), row.expected);
    }
}

TEST_CASE(carriesTheVersionBlock)
{
    const std::wstring path = programPath();
    DWORD handle = 0;
    // The size is asked for first because the caller has to provide the buffer; zero means that
    // the file has no version block.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    CHECK(size > 0);
    std::vector<BYTE> block(size);
    CHECK(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    struct Row {
        const wchar_t* name;
        std::wstring expected;
    };
    const Row rows[] = {
        {L"FileVersion", L"1.0.0+2003"},
        {L"ProductVersion", L"1.0.0+2003"},
        {L"FileDescription", L"Lira Fon"},
        {L"InternalName", L"lirafon_app"},
        {L"OriginalFilename", L"lirafon_app.exe"},
        {L"ProductName", L"Lirafon"},
        {L"CompanyName", L"com.lirafon"},
    };
    for (const auto& row : rows) {
        check::Row scope(check::show(std::wstring(row.name)));
        CHECK_EQ(versionString(block, row.name), row.expected);
    }
    CHECK(versionString(block, L"LegalCopyright").starts_with(L"Copyright"));

    // After the query this points into block and not to a copy, so block has to outlive its use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half holds two 16-bit numbers: 0x00010000 is 1 and 0, and 2003 is 0 and 2003. Together
    // they are 1.0.0.2003, the numeric form of the text 1.0.0+2003 and to be changed along with
    // it.
    CHECK_EQ(fixed->dwFileVersionMS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwFileVersionLS, DWORD(2003));
    CHECK_EQ(fixed->dwProductVersionMS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwProductVersionLS, DWORD(2003));
}

TEST_CASE(carriesTheIconGroupOfSevenSizes)
{
    ProgramResources resources;
    const std::string_view group = resources.find(MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    // The count may be read only once the data is known to reach that far.
    CHECK(group.size() >= sizeof(IconGroupHeader));
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    CHECK_EQ(header->count, WORD(7));
    // The header takes 6 bytes before the entries, so seven entries of 14 bytes need at least 104
    // bytes. This covers the reads in the loop below.
    CHECK(group.size() >= 6 + header->count * sizeof(IconGroupEntry));

    // The entries must also be stored in this order, since each one is compared with the size at
    // the same index.
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    for (int i = 0; i < 7; ++i) {
        const IconGroupEntry& entry = header->entries[i];
        check::Row scope(std::to_string(sizes[i]) + " pixels");
        // A byte cannot hold 256, so the icon format writes that size as 0.
        CHECK_EQ(entry.width == 0 ? 256 : int(entry.width), sizes[i]);
        CHECK_EQ(entry.height == 0 ? 256 : int(entry.height), sizes[i]);
        CHECK_EQ(entry.bitCount, WORD(32));
        // The group only describes the pictures; each one is a resource of its own, found through
        // the id of its entry.
        const std::string_view image = resources.find(MAKEINTRESOURCEW(entry.id), RT_ICON);
        CHECK(image.size() >= sizeof(BITMAPINFOHEADER));
        // The picture data must begin with a bitmap header, for 256 pixels too; a PNG picture
        // would fail the width check. An icon's biHeight counts the colour rows and the mask rows
        // together, so it would be twice the size.
        const auto* bitmap = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
        CHECK_EQ(bitmap->biWidth, LONG(sizes[i]));
        CHECK_EQ(bitmap->biBitCount, WORD(32));
    }
}

TEST_CASE(carriesTheManifest)
{
    ProgramResources resources;
    // A program's manifest is stored under the number 1. If it were missing, the text would be
    // empty and each row below would fail under its own name.
    const std::string manifest(resources.find(MAKEINTRESOURCEW(1), RT_MANIFEST));
    for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2</dpiAwareness>",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
        check::Row scope(part);
        CHECK(manifest.find(part) != std::string::npos);
    }
}

TEST_CASE(initialisesComAsASingleThreadedApartment)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    const auto apartments = observations.withPrefix("apartment ");
    CHECK_EQ(apartments.size(), size_t(1));
    // The first single-threaded apartment of a process is its main one.
    CHECK(apartments[0] == std::to_string(APTTYPE_STA) || apartments[0] == std::to_string(APTTYPE_MAINSTA));
}

TEST_CASE(runsAwareOfEachMonitorsDpi)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    // This value does not tell the first version of per-monitor awareness from the second; the
    // manifest test is the one that asks for PerMonitorV2.
    CHECK_EQ(observations.withPrefix("dpi-awareness "),
             std::vector<std::string>{std::to_string(DPI_AWARENESS_PER_MONITOR_AWARE)});
}

// Wine itself hands its console to a windowed program started from a console program, so here
// this shows the outcome (the parent's console, no new one) rather than the attach that gives it
// on Windows.
TEST_CASE(startedFromAConsolePrintsThere)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    // The console must exist before the program starts and stay until the handles are compared,
    // since GetConsoleWindow below answers for this process.
    ScopedConsole console(ScopedConsole::window);
    CHECK(GetConsoleWindow());
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    const auto consoles = observations.withPrefix("console ");
    CHECK_EQ(consoles.size(), size_t(1));
    CHECK(consoles[0].starts_with("window=" + PointerText(GetConsoleWindow()) + " "));
    // The output streams are resynchronised only for a console that the program opened itself, so
    // none is expected here.
    CHECK_EQ(observations.count("resync-output-streams"), 0);
}

TEST_CASE(startedWithoutAConsoleOrDebuggerHasNoConsole)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    ScopedConsole console(ScopedConsole::none);
    Observations observations;
    CHECK_EQ(runProgram(L""), std::optional<DWORD>(0));
    // Both streams still lead to the plain file from runProgram, so neither counts as a terminal.
    CHECK_EQ(observations.withPrefix("console "),
             std::vector<std::string>{"window=" + PointerText(nullptr) + " stdout-tty=0 stderr-tty=0"});
    CHECK_EQ(observations.count("resync-output-streams"), 0);
}

TEST_CASE(startedUnderADebuggerWithoutAConsoleOpensOne)
{
    ScopedVariable close(test_engine::kCloseAfterFirstFrameVariable, L"1");
    ScopedConsole console(ScopedConsole::none);
    Observations observations;
    // The missing console and the debugger are both needed: the test above has no debugger, and
    // there no console is opened.
    CHECK_EQ(runProgram(L"", Start::underDebugger), std::optional<DWORD>(0));
    const auto consoles = observations.withPrefix("console ");
    CHECK_EQ(consoles.size(), size_t(1));
    CHECK(!consoles[0].starts_with("window=" + PointerText(nullptr)));
    // The streams began as a plain file, so 1 for both shows that the program has pointed them at
    // its new console.
    CHECK(consoles[0].ends_with(" stdout-tty=1 stderr-tty=1"));
    CHECK_EQ(observations.count("resync-output-streams"), 1);
}
