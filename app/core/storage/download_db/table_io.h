// Between the download database's records and SQLite: a row record read by the names of its
// fields' columns, and a companion's present columns turned into an insert that becomes an update
// on a key clash.
#pragma once

#include "download_status.h"

#include "core/storage/sqlite_connection.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace lirafon::table_io {

// A stored status that is none of the five names fails the read of its row.
class UnknownStatusError : public std::runtime_error {
public:
    explicit UnknownStatusError(const QString& text);
};

inline void readColumn(const SqliteRow& row, const char* column, qint64& value) { value = row.integer(column); }
inline void readColumn(const SqliteRow& row, const char* column, double& value) { value = row.real(column); }
inline void readColumn(const SqliteRow& row, const char* column, bool& value) { value = row.integer(column) != 0; }
inline void readColumn(const SqliteRow& row, const char* column, QString& value) { value = row.text(column); }
inline void readColumn(const SqliteRow& row, const char* column, QByteArray& value) { value = row.blob(column); }
// Whole seconds since the epoch, as a local time.
inline void readColumn(const SqliteRow& row, const char* column, QDateTime& value)
{
    value = QDateTime::fromSecsSinceEpoch(row.integer(column));
}
void readColumn(const SqliteRow& row, const char* column, DownloadStatus& value);

template<class T>
void readColumn(const SqliteRow& row, const char* column, std::optional<T>& value)
{
    if (row.isNull(column)) {
        value.reset();
        return;
    }
    T present{};
    readColumn(row, column, present);
    value = std::move(present);
}

// The record from the row; a column that the query did not select keeps the field's default.
template<class R>
R readRecord(const SqliteRow& row)
{
    R record;
    auto read = [&](const char* column, auto R::*member) {
        if (row.has(column))
            readColumn(row, column, record.*member);
    };
    R::fields(read);
    return record;
}

template<class R>
QList<R> readAll(SqliteStatement& statement)
{
    QList<R> records;
    statement.forEach([&records](const SqliteRow& row) { records.append(readRecord<R>(row)); });
    return records;
}

inline void bindValue(SqliteStatement& statement, int at, qint64 value) { statement.bind(at, value); }
inline void bindValue(SqliteStatement& statement, int at, double value) { statement.bind(at, value); }
inline void bindValue(SqliteStatement& statement, int at, bool value) { statement.bind(at, qint64(value ? 1 : 0)); }
inline void bindValue(SqliteStatement& statement, int at, const QString& value) { statement.bind(at, value); }
inline void bindValue(SqliteStatement& statement, int at, const QByteArray& value) { statement.bind(at, value); }
inline void bindValue(SqliteStatement& statement, int at, DownloadStatus value)
{
    statement.bind(at, downloadStatusName(value));
}
// Truncated to the second.
inline void bindValue(SqliteStatement& statement, int at, const QDateTime& value)
{
    statement.bind(at, value.toSecsSinceEpoch());
}
template<class T>
void bindValue(SqliteStatement& statement, int at, const std::optional<T>& value)
{
    if (value)
        bindValue(statement, at, *value);
    else
        statement.bindNull(at);
}

// The present columns of a companion, with what binds each value.
struct PresentColumns {
    QByteArrayList names;
    std::vector<std::function<void(SqliteStatement&, int)>> binders;

    bool contains(const char* column) const { return names.contains(QByteArray(column)); }
};

template<class C>
PresentColumns presentColumns(const C& companion)
{
    PresentColumns present;
    auto take = [&](const char* column, auto C::*member) {
        const auto& slot = companion.*member;
        if (!slot)
            return;
        present.names.append(QByteArray(column));
        present.binders.push_back([value = *slot](SqliteStatement& statement, int at) { bindValue(statement, at, value); });
    };
    C::columns(take);
    return present;
}

// The companion lacks one of its table's required columns: refused before it reaches the engine.
template<class C>
void requireColumns(const PresentColumns& present)
{
    for (const char* column : C::required) {
        if (!present.contains(column))
            throw std::invalid_argument(std::string("a row of ") + C::table + " needs its column " + column);
    }
}

// INSERT of the present columns; on a clash of the table's key, the present columns other than
// the key overwrite the stored row and the absent ones keep their values.
template<class C>
void upsert(SqliteConnection& connection, const PresentColumns& present)
{
    QByteArrayList placeholders;
    QByteArrayList assignments;
    for (qsizetype i = 0; i < present.names.size(); ++i) {
        placeholders.append('?' + QByteArray::number(i + 1));
        if (!std::ranges::any_of(C::keys, [&](const char* key) { return present.names[i] == key; }))
            assignments.append(present.names[i] + " = excluded." + present.names[i]);
    }
    QByteArrayList keys;
    for (const char* key : C::keys)
        keys.append(QByteArray(key));
    const QByteArray onClash = assignments.isEmpty() ? QByteArray("DO NOTHING") : "DO UPDATE SET " + assignments.join(", ");
    SqliteStatement& statement = connection.prepare("INSERT INTO " + QByteArray(C::table) + " (" + present.names.join(", ")
                                                    + ") VALUES (" + placeholders.join(", ") + ") ON CONFLICT ("
                                                    + keys.join(", ") + ") " + onClash);
    for (qsizetype i = 0; i < qsizetype(present.binders.size()); ++i)
        present.binders[size_t(i)](statement, int(i + 1));
    statement.run();
}

} // namespace lirafon::table_io
