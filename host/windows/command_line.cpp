/*
 * Turns the process's UTF-16 command line into UTF-8 strings, splitting it by the Windows shell's
 * quoting rules and converting each piece separately.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace {

// The longest text converted; longer input is cut here.
constexpr size_t kMaxTextLength = 0x7fff;

} // namespace

std::string WideToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int length = int(wcsnlen(text, kMaxTextLength));
    // The first call only measures, the second fills. The explicit length leaves the terminator
    // out: "é" is one UTF-16 unit and gives a size of 2.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(size_t(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr, nullptr) == 0)
        return {};
    return utf8;
}

std::vector<std::string> ReadCommandLineArgs()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i)
        result.push_back(WideToUtf8(arguments[i]));
    // The pointers and their texts share one allocation, so a single call frees them.
    LocalFree(arguments);
    return result;
}
