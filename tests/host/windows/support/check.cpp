/*
 * Registration objects, made while the program's statics are initialised, fill one list of cases,
 * which main() then runs in order. A failed check prints its message with the rows in scope and
 * throws Failure. That unwinds the case back to main(), running the Row destructors on the way, so
 * the next case starts without leftover rows.
 */
#include "check.h"

#include <windows.h>

#include <cstdio>

namespace check {

namespace {

struct Case {
    const char* name;
    TestFunction function;
};

struct Failure {};

std::vector<Case>& cases()
{
    // Built on first use, so a Registration in another source file can add to it whatever order
    // the files' statics are initialised in.
    static std::vector<Case> registered;
    return registered;
}

std::vector<std::string>& rows()
{
    static std::vector<std::string> current;
    return current;
}

} // namespace

Registration::Registration(const char* name, TestFunction function)
{
    cases().push_back({name, function});
}

Row::Row(std::string name)
{
    rows().push_back(std::move(name));
}

Row::~Row()
{
    rows().pop_back();
}

void fail(const char* file, int line, const std::string& message)
{
    std::string where;
    // Outermost row first: rows "a" and "b" print as "row (a)(b): ".
    for (const auto& row : rows())
        where += "(" + row + ")";
    std::printf("   %s%s\n   Loc: [%s(%d)]\n", where.empty() ? "" : ("row " + where + ": ").c_str(), message.c_str(),
                file, line);
    throw Failure{};
}

std::string show(const std::string& value)
{
    return "\"" + value + "\"";
}

std::string show(const std::wstring& value)
{
    // Measures only. The explicit length keeps a terminator from being counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, value.c_str(), int(value.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, value.c_str(), int(value.size()), utf8.data(), size, nullptr, nullptr);
    return show(utf8);
}

std::string show(const std::vector<std::string>& value)
{
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i)
        text += (i ? ", " : "") + show(value[i]);
    return text + "]";
}

} // namespace check

int main()
{
    int passed = 0;
    int failed = 0;
    for (const auto& testCase : check::cases()) {
        std::printf("RUN    : %s\n", testCase.name);
        // Flushed so that the case's name is already out should the case end the process.
        std::fflush(stdout);
        try {
            testCase.function();
            std::printf("PASS   : %s\n", testCase.name);
            ++passed;
        } catch (const check::Failure&) {
            std::printf("FAIL!  : %s\n", testCase.name);
            ++failed;
        }
        std::fflush(stdout);
    }
    std::printf("Totals: %d passed, %d failed\n", passed, failed);
    return failed;
}
