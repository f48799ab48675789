// The engine project that the host programs build: the application library, its assets and the
// ICU data in the data folder beside the program, and the program's arguments for the entry.
#pragma once

#include <lirafon/engine.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using PathString = std::basic_string<LirafonPathChar>;

class EngineProject {
public:
    // The project for a data folder given relative to the program's folder ("data").
    static EngineProject forDataFolder(const PathString& dataFolder);

    PathString assetsPath;
    PathString icuDataPath;
    PathString appLibraryPath;
    std::string entrypoint;                 // empty: the library's default entry
    std::vector<std::string> entrypointArguments;
    std::array<int32_t, 3> options{0, 0, 0};

    // A view of the project for the engine's C interface; valid while this object is unchanged.
    const LirafonEngineProject& describe();

private:
    std::vector<const char*> m_argumentPointers;
    LirafonEngineProject m_description{};
};
