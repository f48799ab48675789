// A small test runner for the Windows tests, which run under Wine where Qt's test library is not
// available. Each TEST_CASE runs in order; a failed CHECK ends its case and is reported with the
// data rows in scope; main() returns the number of failed cases.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

using TestFunction = void (*)();

struct Registration {
    Registration(const char* name, TestFunction function);
};

// Names the data row that the following checks belong to, for as long as it is in scope.
class Row {
public:
    explicit Row(std::string name);
    ~Row();
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
};

[[noreturn]] void fail(const char* file, int line, const std::string& message);

std::string show(const std::string& value);
std::string show(const std::wstring& value);
std::string show(const std::vector<std::string>& value);
template<typename T>
std::string show(const std::optional<T>& value);
template<typename T>
std::string show(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
template<typename T>
std::string show(const std::optional<T>& value)
{
    return value ? show(*value) : std::string("(none)");
}

} // namespace check

#define TEST_CASE(name)                                                      \
    static void name();                                                      \
    static const ::check::Registration name##Registration(#name, name);     \
    static void name()

#define CHECK(condition)                                                     \
    do {                                                                     \
        if (!(condition))                                                    \
            ::check::fail(__FILE__, __LINE__, "CHECK(" #condition ")");      \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                      \
    do {                                                                                                \
        const auto& checkActual = (actual);                                                             \
        const auto& checkExpected = (expected);                                                         \
        if (!(checkActual == checkExpected))                                                            \
            ::check::fail(__FILE__, __LINE__,                                                           \
                          "CHECK_EQ(" #actual ", " #expected ")\n   Actual:   " +                      \
                              ::check::show(checkActual) + "\n   Expected: " + ::check::show(checkExpected)); \
    } while (false)
