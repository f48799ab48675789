// SQLite's functions, resolved at run time from the library opened with their first use rather
// than with the program. The library calls even its own functions through its exported names,
// so linking it made about 1,600 symbol bindings on the UI thread before the first frame, which
// reads no database; now the database's worker thread opens it. The SQLite plug-in and the
// application's connections both reach it here.
#pragma once

#include <sqlite3.h>

// The functions the plug-in and the connection wrapper call, without their sqlite3_ prefix.
#define LIRAFON_SQLITE_FUNCTIONS(X)                                                                        \
    X(initialize) X(libversion) X(mprintf) X(free) X(errmsg) X(errstr) X(open_v2) X(close)                 \
    X(extended_result_codes) X(busy_timeout) X(exec) X(prepare_v2) X(prepare_v3) X(finalize) X(step)       \
    X(reset) X(clear_bindings) X(bind_int64) X(bind_double) X(bind_text) X(bind_blob) X(bind_null)         \
    X(column_count) X(column_name) X(column_type) X(column_int64) X(column_double) X(column_text)          \
    X(column_bytes) X(column_blob) X(changes) X(last_insert_rowid) X(limit) X(progress_handler)            \
    X(get_autocommit) X(db_config)

namespace lirafon {

struct SqliteApi {
#define LIRAFON_SQLITE_MEMBER(name) decltype(&sqlite3_##name) name;
    LIRAFON_SQLITE_FUNCTIONS(LIRAFON_SQLITE_MEMBER)
#undef LIRAFON_SQLITE_MEMBER
    // sqlite3_temp_directory.
    char** tempDirectory;

    // Resolved once; null when the library cannot be opened or lacks one of these. The library
    // stays loaded until the process ends.
    static const SqliteApi* get();
};

} // namespace lirafon
