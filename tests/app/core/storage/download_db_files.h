// Looking into a download database file beside the DownloadDb under test: its version, its
// tables and columns, and statements of the test's own (rows written as an older program wrote
// them, a trigger that refuses a write).
#pragma once

#include "core/storage/sqlite_connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace lirafon::test {

class DatabaseFile {
public:
    explicit DatabaseFile(const QString& path) : m_connection(SqliteConnection::open(path)) {}

    void execute(const QByteArray& sql) { m_connection->execute(sql); }
    int version() { return m_connection->userVersion(); }
    QStringList tables()
    {
        QStringList names;
        m_connection->prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
            .forEach([&names](const SqliteRow& row) { names.append(row.text("name")); });
        return names;
    }
    QStringList columns(const QByteArray& table)
    {
        QStringList names;
        m_connection->prepare("SELECT name FROM pragma_table_info(?1)").bind(1, QString::fromUtf8(table)).forEach(
            [&names](const SqliteRow& row) { names.append(row.text("name")); });
        return names;
    }
    qint64 count(const QByteArray& table)
    {
        return m_connection->prepare("SELECT COUNT(*) AS n FROM " + table).first([](const SqliteRow& row) { return row.integer("n"); }).value_or(-1);
    }
    SqliteConnection& connection() { return *m_connection; }

private:
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace lirafon::test
