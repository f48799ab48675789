// WideToUtf8: the conversion of each command-line argument for the application library.
#include "support/check.h"

#include <command_line.h>

#include <string>

namespace {

struct ConversionRow {
    const char* name;
    const wchar_t* text;
    std::string expected;
};

} // namespace

TEST_CASE(convertsValidTextAndEmptiesInvalidText)
{
    // A null pointer and ill-formed UTF-16 both give an empty string for the whole text. In
    // L"a\xD800z" the lone surrogate costs the a and the z too; no replacement character is put in
    // its place.
    const ConversionRow rows[] = {
        {"missing text", nullptr, ""},
        {"empty text", L"", ""},
        {"ASCII", L"--verbose=1", "--verbose=1"},
        {"Persian", L"\u0644\u06cc\u0631\u0627\u0641\u0648\u0646", "\u0644\u06cc\u0631\u0627\u0641\u0648\u0646"},
        {"surrogate pair", L"\xD83C\xDFB5 note", "\xF0\x9F\x8E\xB5 note"},
        {"unpaired high surrogate", L"a\xD800z", ""},
        {"unpaired low surrogate", L"\xDC00", ""},
        {"high surrogate at the end", L"song\xD83C", ""},
        {"reversed pair", L"\xDFB5\xD83C", ""},
    };
    for (const auto& row : rows) {
        check::Row scope(row.name);
        CHECK_EQ(WideToUtf8(row.text), row.expected);
    }
}

TEST_CASE(cutsTextAtTheLongestLength)
{
    // 40000 characters exceed the limit of 0x7fff, which is 32767, so the tail is dropped and the
    // head is kept. The text of exactly 32767 characters below must come through uncut.
    const std::wstring longText(40000, L'x');
    CHECK_EQ(WideToUtf8(longText.c_str()), std::string(0x7fff, 'x'));
    const std::wstring exact(0x7fff, L'y');
    CHECK_EQ(WideToUtf8(exact.c_str()).size(), size_t(0x7fff));
}
