// The download database's file could not be opened as the program's own: it is no database, a
// damaged one, another program's, one of a later version, or one that needs an upgrade it cannot
// take. The file is left as it is, and every statement fails with this error, which names the
// file's place so that the listener can find it.
#pragma once

#include "core/storage/sqlite_connection.h"

#include <exception>
#include <optional>

namespace lirafon {

class DownloadDbUnreadable : public SqliteError {
public:
    DownloadDbUnreadable(QString place, const SqliteError& cause);
    const QString& place() const { return m_place; }

    // The place of the file whose unreadability the error is; none for any other error.
    static std::optional<QString> placeOf(const std::exception_ptr& error);

private:
    QString m_place;
};

} // namespace lirafon
