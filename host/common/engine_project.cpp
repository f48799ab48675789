/*
 * Derives the paths of an engine project from its data folder and lends them to the engine's C
 * interface as plain pointers. No text is copied for that: the pointers lead into the project's
 * own strings, so after a change to any of them describe() has to run again.
 */
#include "engine_project.h"

namespace {

#if defined(_WIN32)
constexpr LirafonPathChar kSeparator[] = L"\\";
#define PATH(text) L##text
#else
constexpr LirafonPathChar kSeparator[] = "/";
#define PATH(text) text
#endif

} // namespace

EngineProject EngineProject::forDataFolder(const PathString& dataFolder)
{
    EngineProject project;
    project.assetsPath = dataFolder + kSeparator + PATH("app_assets");
    project.icuDataPath = dataFolder + kSeparator + PATH("icudtl.dat");
    project.appLibraryPath = dataFolder + kSeparator + PATH("app.so");
    return project;
}

const LirafonEngineProject& EngineProject::describe()
{
    m_argumentPointers.clear();
    for (const auto& argument : entrypointArguments)
        m_argumentPointers.push_back(argument.c_str());
    m_description.assets_path = assetsPath.c_str();
    m_description.icu_data_path = icuDataPath.c_str();
    m_description.app_library_path = appLibraryPath.c_str();
    m_description.entrypoint = entrypoint.empty() ? nullptr : entrypoint.c_str();
    // The array has no closing null pointer, so this count alone tells where it ends.
    m_description.entrypoint_argc = int(m_argumentPointers.size());
    m_description.entrypoint_argv = m_argumentPointers.data();
    m_description.option1 = options[0];
    m_description.option2 = options[1];
    m_description.option3 = options[2];
    return m_description;
}
