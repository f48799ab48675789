// The program's command line as the application library receives it: UTF-8 texts, one per
// argument after the program's own path.
#pragma once

#include <string>
#include <vector>

// The UTF-8 form of a UTF-16 text; empty for a missing or invalid text (an unpaired surrogate).
std::string WideToUtf8(const wchar_t* text);

// Every argument after the program path, in order; an argument that is not valid UTF-16 becomes
// an empty text so that the others keep their positions.
std::vector<std::string> ReadCommandLineArgs();
