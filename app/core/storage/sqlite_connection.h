// The one wrapper of SQLite's C API: a connection with cached statements, values bound by position
// and read back by column name, transactions that roll back on any failure, and the file's user
// version. A connection belongs to the thread that uses it; nothing here locks.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace lirafon {

// A failure of the engine, with its message and result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString& message);
    int code() const { return m_code; }
    // The disk (or the file's allowed size) has no room for the write.
    bool diskFull() const;

private:
    int m_code;
};

// One row of a statement's result, read by column name. A column the query did not select reads
// as missing, so one reader serves queries of different columns.
class SqliteRow {
public:
    bool has(const char* column) const { return index(column).has_value(); }
    bool isNull(const char* column) const;
    qint64 integer(const char* column) const;
    double real(const char* column) const;
    QString text(const char* column) const;
    QByteArray blob(const char* column) const;

private:
    friend class SqliteStatement;
    SqliteRow(sqlite3_stmt* statement, const QHash<QByteArray, int>* columns) : m_statement(statement), m_columns(columns) {}
    std::optional<int> index(const char* column) const;
    int required(const char* column) const;

    sqlite3_stmt* m_statement;
    const QHash<QByteArray, int>* m_columns;
};

// A prepared statement; binding starts at 1, as in SQL. Reset before each use by the connection.
class SqliteStatement {
public:
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& bind(int at, qint64 value);
    SqliteStatement& bind(int at, double value);
    SqliteStatement& bind(int at, const QString& value);
    SqliteStatement& bind(int at, const QByteArray& value);
    SqliteStatement& bindNull(int at);

    // Runs to the next row: false once the statement is done.
    bool step();
    SqliteRow row() const { return SqliteRow(m_statement, &m_columns); }
    // Runs a statement that returns no rows.
    void run();
    // Runs to completion and calls `each` for every row.
    void forEach(const std::function<void(const SqliteRow&)>& each);
    // What `read` makes of the first row, none without rows. The statement is let go at once: one
    // left on a row would keep its read open, pinning the log and locking the table against changes
    // of its schema.
    template<class Read>
    auto first(Read read) -> std::optional<std::invoke_result_t<Read&, const SqliteRow&>>
    {
        const struct Release {
            SqliteStatement& statement;
            ~Release() { statement.reset(); }
        } release{*this};
        if (!step())
            return std::nullopt;
        return read(row());
    }

private:
    friend class SqliteConnection;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    void reset();
    void check(int result) const;

    sqlite3* m_db;
    sqlite3_stmt* m_statement;
    QHash<QByteArray, int> m_columns;
};

class SqliteConnection {
public:
    // Opens (and creates) the database file with write-ahead logging. A missing file is created
    // open to the owner only, so its rows stay the user's. Throws SqliteError.
    static std::unique_ptr<SqliteConnection> open(const QString& path);
    // Opens an existing file to look into it and change nothing: read-only, in the journal mode it
    // has, and without the checkpoint that closing the last connection of a logged file would make
    // into it. Throws SqliteError.
    static std::unique_ptr<SqliteConnection> openToRead(const QString& path);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    // Runs statements that return no rows (several may be given, separated by ";").
    void execute(const QByteArray& sql);
    // The statement of that text, prepared once per connection and reset for this use.
    SqliteStatement& prepare(const QByteArray& sql);
    // A statement of its own, for a text that is not used again (a batch of many values).
    std::unique_ptr<SqliteStatement> prepareOnce(const QByteArray& sql);

    int changes() const;
    qint64 lastInsertRowId() const;
    // PRAGMA user_version.
    int userVersion();
    void setUserVersion(int version);
    // The most values one statement may bind.
    int variableLimit() const;
    // Whether the table has the column, from PRAGMA table_info.
    bool hasColumn(const QByteArray& table, const QByteArray& column);

    // Runs `body` inside BEGIN IMMEDIATE … COMMIT: the write lock is taken at once, and any
    // failure of the body or the commit rolls everything back and propagates.
    void transaction(const std::function<void()>& body);
    bool inTransaction() const;

    // Runs `body` while the engine asks `stop` every so often whether to give up; once it answers
    // true, the statement running then ends unfinished. False when `stop` ended the body; any other
    // failure propagates.
    bool runUnless(const std::function<bool()>& stop, const std::function<void()>& body);

private:
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    static std::unique_ptr<SqliteConnection> openWith(const QString& path, int flags);

    sqlite3* m_db;
    QHash<QByteArray, std::shared_ptr<SqliteStatement>> m_statements;
};

} // namespace lirafon
