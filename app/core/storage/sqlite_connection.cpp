/*
 * SQLite's C calls are wrapped here in objects that release their handles and turn error codes
 * into SqliteError. The engine is reached through a table of functions, which openWith checks
 * before anything else uses it. A connection hands out statements, a statement takes bound values
 * and steps, and a row reads the current step's values through the statement's map of column
 * names. A row therefore holds good only until its statement steps again or is reset, and every
 * statement must be gone before its connection closes.
 */
#include "sqlite_connection.h"

#include "private_files.h"

#include <QDir>
#include <QFile>

#include <lirafon/sqlite_api.h>

#include <mutex>

namespace lirafon {

namespace {

// Reached only through an open connection, which SqliteConnection::open makes once the library is in.
const SqliteApi& sqlite()
{
    return *SqliteApi::get();
}

// The engine's folder for temporary files is the system's, set once before any connection opens.
void setTemporaryFolderOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite requires this string to come from its own allocator, hence mprintf, which also
        // copies the bytes before the local array goes.
        const QByteArray folder = QFile::encodeName(QDir::tempPath());
        *sqlite().tempDirectory = sqlite().mprintf("%s", folder.constData());
    });
}

QString messageOf(sqlite3* db)
{
    // The engine keeps only the message of the latest call on the connection, so this must run
    // before another call replaces it.
    return QString::fromUtf8(sqlite().errmsg(db));
}

} // namespace

SqliteError::SqliteError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

// For example, the extended code 266 is 0x10A; its low byte is 10, an I/O error, so the answer is
// false.
bool SqliteError::diskFull() const
{
    // The primary code sits in the low byte of an extended one.
    return (m_code & 0xff) == SQLITE_FULL;
}

std::optional<int> SqliteRow::index(const char* column) const
{
    // The raw-data key avoids a copy and lives only for this lookup. Names are compared byte for
    // byte, so case matters here although it does not in SQL.
    const auto found = m_columns->constFind(QByteArray::fromRawData(column, qsizetype(std::strlen(column))));
    return found == m_columns->cend() ? std::nullopt : std::optional(*found);
}

// Asking the engine for a column out of range is undefined, so a missing name throws instead.
// Readers of optional columns must ask has() first.
int SqliteRow::required(const char* column) const
{
    const std::optional<int> at = index(column);
    if (!at)
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no column %1 in the result").arg(QLatin1String(column)));
    return *at;
}

bool SqliteRow::isNull(const char* column) const
{
    return sqlite().column_type(m_statement, required(column)) == SQLITE_NULL;
}

qint64 SqliteRow::integer(const char* column) const
{
    // NULL reads as 0 here, so a caller that must tell the two apart asks isNull first.
    return sqlite().column_int64(m_statement, required(column));
}

double SqliteRow::real(const char* column) const
{
    return sqlite().column_double(m_statement, required(column));
}

QString SqliteRow::text(const char* column) const
{
    const int at = required(column);
    // The text is fetched before its length: column_text may convert the value to UTF-8, and
    // column_bytes then counts the converted bytes.
    const auto* bytes = reinterpret_cast<const char*>(sqlite().column_text(m_statement, at));
    return QString::fromUtf8(bytes, sqlite().column_bytes(m_statement, at));
}

QByteArray SqliteRow::blob(const char* column) const
{
    const int at = required(column);
    // The engine's pointer dies with the next step, so the bytes are copied into the result. NULL
    // and an empty blob both come back as an empty array.
    const auto* bytes = static_cast<const char*>(sqlite().column_blob(m_statement, at));
    return QByteArray(bytes, sqlite().column_bytes(m_statement, at));
}

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement)
{
    const int count = sqlite().column_count(statement);
    // When two columns share a name, the later one wins: "SELECT a.id, b.id" leaves "id" at index
    // 1. Such queries need aliases.
    for (int at = 0; at < count; ++at)
        m_columns.insert(QByteArray(sqlite().column_name(statement, at)), at);
}

SqliteStatement::~SqliteStatement()
{
    sqlite().finalize(m_statement);
}

void SqliteStatement::check(int result) const
{
    if (result != SQLITE_OK)
        throw SqliteError(result, messageOf(m_db));
}

SqliteStatement& SqliteStatement::bind(int at, qint64 value)
{
    check(sqlite().bind_int64(m_statement, at, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int at, double value)
{
    check(sqlite().bind_double(m_statement, at, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int at, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes the engine take its own copy, as the local array is gone when this
    // returns.
    check(sqlite().bind_text(m_statement, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int at, const QByteArray& value)
{
    // An empty array is still a blob, not NULL.
    check(sqlite().bind_blob(m_statement, at, value.isNull() ? "" : value.constData(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int at)
{
    check(sqlite().bind_null(m_statement, at));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite().step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // The message is captured before the reset, which is itself a call on the connection. The
    // reset ends the failed statement's hold on the database.
    const SqliteError error(result, messageOf(m_db));
    sqlite().reset(m_statement);
    throw error;
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::forEach(const std::function<void(const SqliteRow&)>& each)
{
    // `each` must not prepare the same SQL text on this connection: it would get this very
    // statement, reset in the middle of the loop.
    while (step())
        each(row());
}

void SqliteStatement::reset()
{
    // The result is ignored because reset only repeats the error of the last step, which step()
    // has already thrown. Clearing the bindings makes a parameter left unbound NULL rather than
    // the previous use's value.
    sqlite().reset(m_statement);
    sqlite().clear_bindings(m_statement);
}

std::unique_ptr<SqliteConnection> SqliteConnection::openWith(const QString& path, int flags)
{
    if (!SqliteApi::get())
        throw SqliteError(SQLITE_CANTOPEN, QStringLiteral("the SQLite library cannot be opened"));
    setTemporaryFolderOnce();
    sqlite3* db = nullptr;
    const int result = sqlite().open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    // A failed open usually still yields a handle, which carries the message and must be closed.
    // Without memory for one it is null: the text then comes from the code alone, and closing null
    // does nothing.
    if (result != SQLITE_OK) {
        const SqliteError error(result, db ? messageOf(db) : QString::fromUtf8(sqlite().errstr(result)));
        sqlite().close(db);
        throw error;
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    sqlite().extended_result_codes(db, 1);
    // Another process may hold the file for a moment (a program started twice).
    sqlite().busy_timeout(db, 5000);
    return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path)
{
    // The write-ahead log and its index take the file's permissions.
    if (!QFile::exists(path))
        prepareOwnerOnlyReplacement(path);
    auto connection = openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The WAL mode stays in the file, while the other two settings last for this connection. With
    // NORMAL, a power cut may lose the latest commits but does not corrupt the database. Foreign
    // keys in the schema are not enforced, so nothing cascades.
    connection->execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF");
    return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::openToRead(const QString& path)
{
    auto connection = openWith(path, SQLITE_OPEN_READONLY);
    // The function is variadic and reads an int* here, so the null needs that type.
    const int result = sqlite().db_config(connection->m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    if (result != SQLITE_OK)
        throw SqliteError(result, messageOf(connection->m_db));
    return connection;
}

SqliteConnection::~SqliteConnection()
{
    // SQLite refuses to close a connection that still has statements, so the cached ones are
    // finalized first. Those from prepareOnce belong to their callers and must already be gone.
    m_statements.clear();
    sqlite().close(m_db);
}

void SqliteConnection::execute(const QByteArray& sql)
{
    char* message = nullptr;
    const int result = sqlite().exec(m_db, sql.constData(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        // The engine allocated the message, so it is copied and then given back to the engine's
        // own free; a null one is harmless there.
        const QString text = message ? QString::fromUtf8(message) : messageOf(m_db);
        sqlite().free(message);
        throw SqliteError(result, text);
    }
}

SqliteStatement& SqliteConnection::prepare(const QByteArray& sql)
{
    // The text itself is the key, and entries stay until the connection closes, so values belong
    // in parameters, not in the SQL. Two users of one text share one statement and cannot run it
    // at the same time.
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite().prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                               &statement, nullptr);
        if (result != SQLITE_OK)
            throw SqliteError(result, messageOf(m_db));
        found = m_statements.insert(sql, std::shared_ptr<SqliteStatement>(new SqliteStatement(m_db, statement)));
    }
    SqliteStatement& statement = **found;
    statement.reset();
    return statement;
}

std::unique_ptr<SqliteStatement> SqliteConnection::prepareOnce(const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite().prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK)
        throw SqliteError(result, messageOf(m_db));
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_db, statement));
}

int SqliteConnection::changes() const
{
    return sqlite().changes(m_db);
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite().last_insert_rowid(m_db);
}

int SqliteConnection::userVersion()
{
    return prepare("PRAGMA user_version").first([](const SqliteRow& row) { return int(row.integer("user_version")); }).value_or(0);
}

void SqliteConnection::setUserVersion(int version)
{
    execute("PRAGMA user_version = " + QByteArray::number(version));
}

int SqliteConnection::variableLimit() const
{
    // A limit of -1 asks for the current value without changing it.
    return sqlite().limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

bool SqliteConnection::hasColumn(const QByteArray& table, const QByteArray& column)
{
    bool found = false;
    prepare("SELECT name FROM pragma_table_info(?1)").bind(1, QString::fromUtf8(table)).forEach([&](const SqliteRow& row) {
        found = found || row.text("name") == QString::fromUtf8(column);
    });
    return found;
}

void SqliteConnection::transaction(const std::function<void()>& body)
{
    // BEGIN stands outside the try: when it fails, as it does inside another transaction, this
    // call has nothing of its own to roll back.
    execute("BEGIN IMMEDIATE");
    try {
        body();
        execute("COMMIT");
    } catch (...) {
        // A failed COMMIT may already have ended the transaction.
        if (inTransaction())
            sqlite().exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The rollback goes through the raw exec, whose result is dropped, so the caller gets the
        // original failure.
        throw;
    }
}

bool SqliteConnection::runUnless(const std::function<bool()>& stop, const std::function<void()>& body)
{
    // Often enough to give up within a few dozen rows of a plain scan, rarely enough to cost nothing.
    constexpr int kInstructionsBetweenChecks = 1000;
    struct Check {
        const std::function<bool()>& stop;
        bool stopped = false;
    } check{stop};
    // A connection has one progress handler, so a nested call would replace this one and then
    // remove it.
    sqlite().progress_handler(
        m_db, kInstructionsBetweenChecks,
        [](void* data) {
            auto* const check = static_cast<Check*>(data);
            // Once `stop` has said true it is not asked again, and each later check interrupts as
            // well.
            check->stopped = check->stopped || check->stop();
            return check->stopped ? 1 : 0;
        },
        &check);
    // Declared after `check`, so it is destroyed first: the engine lets go of the pointer before
    // the object it points to disappears, even when the body throws.
    const struct Remove {
        sqlite3* db;
        ~Remove() { sqlite().progress_handler(db, 0, nullptr, nullptr); }
    } remove{m_db};
    try {
        body();
    } catch (const SqliteError& error) {
        // Both conditions are needed: an interrupt from elsewhere, or another error after the
        // stop, must still reach the caller.
        if (check.stopped && error.code() == SQLITE_INTERRUPT)
            return false;
        throw;
    }
    return true;
}

bool SqliteConnection::inTransaction() const
{
    // Autocommit is off from BEGIN until the transaction ends, so 0 means one is open.
    return sqlite().get_autocommit(m_db) == 0;
}

} // namespace lirafon
