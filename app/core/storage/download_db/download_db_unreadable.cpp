/*
 * Adds a file's place to an engine error and recovers that place later from a stored exception.
 */
#include "download_db_unreadable.h"

namespace lirafon {

// The base is built before m_place, so the message copies place before it is moved from.
DownloadDbUnreadable::DownloadDbUnreadable(QString place, const SqliteError& cause)
    : SqliteError(cause.code(), QStringLiteral("%1: %2").arg(place, QString::fromUtf8(cause.what()))),
      m_place(std::move(place))
{
}

std::optional<QString> DownloadDbUnreadable::placeOf(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const DownloadDbUnreadable& unreadable) {
        return unreadable.place();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace lirafon
