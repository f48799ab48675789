// A query of the download database that is run again after every write that may change its
// result: it holds the latest result (or failure), tells its listeners of each new one, and is
// shared by everyone who watches the same query. Results arrive on the thread that made the
// stream. A query runs at most once at a time, and gives way to writes issued while it runs: it
// stops and runs again behind them, so a burst of writes ends in one run that sees them all, while
// a lone write is answered at once.
#pragma once

#include "download_status.h"
#include "write_queue.h"

#include "core/storage/sqlite_worker.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QSet>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lirafon {

// What a write changed: the tables, and of `downloads` the statuses of the rows it touched, before
// and after (every status when it cannot tell).
struct TableChange {
    bool downloads = false;
    bool anyStatus = false;
    QSet<DownloadStatus> statuses;
    bool folders = false;
    bool deviceTracks = false;

    bool isEmpty() const { return !downloads && !folders && !deviceTracks; }
    TableChange& operator|=(const TableChange& other);
};

// Which writes a query's result depends on.
struct StreamTrigger {
    enum class Table { downloads, folders, deviceTracks };
    Table table;
    // Of `downloads`, only rows of these statuses; none: any row.
    std::optional<QSet<DownloadStatus>> statuses;

    bool firedBy(const TableChange& change) const;
};

class ChangeStreamBase : public QObject {
    Q_OBJECT

public:
    ChangeStreamBase(std::shared_ptr<SqliteWorker> worker, std::shared_ptr<WriteQueue> writes, StreamTrigger trigger);

    const StreamTrigger& trigger() const { return m_trigger; }
    bool hasValue() const { return m_hasValue; }
    std::exception_ptr error() const { return m_error; }
    // The write of that number has ended and fires the trigger: run the query again, unless the
    // run under way (or the last one) was issued after it and so sees it.
    void invalidate(qint64 write);

signals:
    void changed(); // a new result, or a failure
protected:
    // Runs the query on the database's thread, now.
    void start();
    // Posts the query; it answers through answered(), or gaveWay() when writes waiting behind it
    // stopped it.
    virtual void runQuery() = 0;
    // The query has answered (or failed): run it again when a write it did not see came meanwhile.
    void answered(std::exception_ptr error);
    // The query stopped for writes: run it again behind them.
    void gaveWay();
    // Whether the next run may stop for writes. After a few runs in a row have, one runs to its
    // end whatever waits, so that a steady flow of writes cannot hold the listeners back for good.
    bool mayGiveWay() const { return m_gaveWayInARow < kMostGiveWaysInARow; }

    std::shared_ptr<SqliteWorker> m_worker;
    std::shared_ptr<WriteQueue> m_writes;
    bool m_hasValue = false;

private:
    StreamTrigger m_trigger;
    std::exception_ptr m_error;
    bool m_running = false;
    static constexpr int kMostGiveWaysInARow = 4;
    int m_gaveWayInARow = 0;
    // The latest write issued when the query last started: that run sees it and every earlier one.
    qint64 m_seen = 0;
    // The latest write that fired the trigger.
    qint64 m_changed = 0;
};

template<class T>
class ChangeStream final : public ChangeStreamBase {
public:
    using Query = std::function<T(SqliteConnection&)>;

    ChangeStream(std::shared_ptr<SqliteWorker> worker, std::shared_ptr<WriteQueue> writes, StreamTrigger trigger, Query query)
        : ChangeStreamBase(std::move(worker), std::move(writes), std::move(trigger)), m_query(std::move(query))
    {
        start();
    }

    // The latest result; meaningful while hasValue().
    const T& value() const { return m_value; }

    // Calls `onValue` with the latest result now when there is one and with every later one, and
    // `onError` with each failure, until `context` is destroyed.
    void listen(QObject* context, std::function<void(const T&)> onValue,
                std::function<void(std::exception_ptr)> onError = {})
    {
        const auto deliver = [this, onValue, onError] {
            if (error()) {
                if (onError)
                    onError(error());
            } else if (hasValue()) {
                onValue(m_value);
            }
        };
        deliver();
        connect(this, &ChangeStreamBase::changed, context, deliver);
    }

    // The query's result as the writes issued so far left it: a read of its own, so that a
    // result still on its way to the stream is never taken for the current one.
    QCoro::Task<T> first() const
    {
        const QFuture<T> answer = m_worker->post(m_query);
        co_return co_await answer;
    }

protected:
    void runQuery() override
    {
        m_worker
            ->post([query = m_query, writes = m_writes, yielding = mayGiveWay()](SqliteConnection& connection) {
                std::optional<T> value;
                connection.runUnless([&writes, yielding] { return yielding && writes->hasWaiting(); },
                                     [&] { value = query(connection); });
                return value;
            })
            .then(this, [this](std::optional<T> value) {
                if (!value) {
                    gaveWay();
                    return;
                }
                m_value = std::move(*value);
                m_hasValue = true;
                answered(nullptr);
            })
            .onFailed(this, [this] { answered(std::current_exception()); });
    }

private:
    Query m_query;
    T m_value{};
};

} // namespace lirafon
