#include <lirafon/sqlite_api.h>

#include <QLibrary>

namespace lirafon {

const SqliteApi* SqliteApi::get()
{
    static const SqliteApi* const api = []() -> const SqliteApi* {
        // Kept for the life of the process: connections outlive any one caller. Its own symbols
        // come first for it: otherwise each of its calls of its own functions is looked up through
        // every library of the process before its own (4 times the instructions to open it).
        // AddressSanitizer refuses such a library.
        static QLibrary library(QStringLiteral("sqlite3"), 0);
#if defined(__SANITIZE_ADDRESS__)
        library.setLoadHints(QLibrary::PreventUnloadHint);
#else
        library.setLoadHints(QLibrary::PreventUnloadHint | QLibrary::DeepBindHint);
#endif
        if (!library.load())
            return nullptr;
        static SqliteApi functions;
        bool complete = true;
#define LIRAFON_SQLITE_RESOLVE(name)                                                                       \
    functions.name = reinterpret_cast<decltype(functions.name)>(library.resolve("sqlite3_" #name));      \
    complete = complete && functions.name;
        LIRAFON_SQLITE_FUNCTIONS(LIRAFON_SQLITE_RESOLVE)
#undef LIRAFON_SQLITE_RESOLVE
        functions.tempDirectory = reinterpret_cast<char**>(library.resolve("sqlite3_temp_directory"));
        return complete && functions.tempDirectory ? &functions : nullptr;
    }();
    return api;
}

} // namespace lirafon
