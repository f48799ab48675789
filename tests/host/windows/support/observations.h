// What the stand-ins of the Windows tests (the test engine, the test plug-ins and the DWM recorder)
// saw, kept as lines in the file that LIRAFON_OBSERVATIONS names, so that a test sees what happened
// in its own process and in the programs it starts.
#pragma once

#include <string>
#include <vector>

inline constexpr wchar_t kObservationsVariable[] = L"LIRAFON_OBSERVATIONS";

// Appends one line; does nothing while no file is named.
void Observe(const std::string& line);

// How observations spell values: bytes in lowercase hexadecimal, so that an empty or odd text
// shows, and pointers and handles as printf's %p does.
std::string HexBytes(const std::string& bytes);
std::string PointerText(const void* pointer);

// For a test: names a fresh file for this process and the programs it starts from now on, and
// forgets it again when destroyed.
class Observations {
public:
    Observations();
    ~Observations();
    Observations(const Observations&) = delete;
    Observations& operator=(const Observations&) = delete;

    std::vector<std::string> lines() const;
    // The lines that start with prefix, without it, in order.
    std::vector<std::string> withPrefix(const std::string& prefix) const;
    int count(const std::string& line) const;

private:
    std::wstring m_path;
};
