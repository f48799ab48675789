/*
 * Carries observations between processes through one file, whose path travels in an environment
 * variable. Observations creates the file and sets the variable; Observe() appends to it from this
 * process or from one that inherited the variable. The queries read the file afresh at each call,
 * so they see what has been written so far, until the destructor deletes it.
 */
#include "observations.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

void Observe(const std::string& line)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kObservationsVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    // Append access puts each write at the file's current end, and the sharing flags let several
    // processes have it open at once.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string HexBytes(const std::string& bytes)
{
    std::string result;
    char digits[3];
    // Unsigned, so that byte 0xd9 gives "d9"; a negative char would widen to ffffffd9 and be cut
    // to "ff".
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", unsigned(c));
        result += digits;
    }
    return result;
}

std::string PointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", pointer);
    return text;
}

Observations::Observations()
{
    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The zero makes Windows pick an unused name and create the empty file.
    GetTempFileNameW(folder, L"obs", 0, path);
    m_path = path;
    SetEnvironmentVariableW(kObservationsVariable, m_path.c_str());
}

Observations::~Observations()
{
    SetEnvironmentVariableW(kObservationsVariable, nullptr);
    DeleteFileW(m_path.c_str());
}

std::vector<std::string> Observations::lines() const
{
    std::vector<std::string> result;
    std::ifstream in{std::filesystem::path(m_path)};
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> Observations::withPrefix(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const auto& line : lines())
        if (line.starts_with(prefix))
            result.push_back(line.substr(prefix.size()));
    return result;
}

int Observations::count(const std::string& line) const
{
    const auto all = lines();
    return int(std::count(all.begin(), all.end(), line));
}
