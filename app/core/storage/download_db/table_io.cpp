/*
 * Reads a status column by name, throwing on an unknown name instead of choosing a default.
 */
#include "table_io.h"

namespace lirafon::table_io {

UnknownStatusError::UnknownStatusError(const QString& text)
    : std::runtime_error("unknown download status: " + text.toStdString())
{
}

void readColumn(const SqliteRow& row, const char* column, DownloadStatus& value)
{
    const QString text = row.text(column);
    const std::optional<DownloadStatus> status = downloadStatusNamed(text);
    if (!status)
        throw UnknownStatusError(text);
    // Reached only for a known name, so a throw leaves value unchanged.
    value = *status;
}

} // namespace lirafon::table_io
