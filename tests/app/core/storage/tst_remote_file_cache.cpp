// A disk cache of remote files that goes while fetches are still under way ends every one of them:
// the callers waiting for a file are answered with nothing, whether its download hears nothing, is
// part way through a body, or its kept copy is still being read, and what the fetch still had to
// finish touches the gone cache no more (the sanitized suite would report the use or the leak).
#include "test_environment.h"

#include "core/storage/remote_file_cache.h"

#include <QCoro/QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <optional>

using namespace lirafon;

namespace {

// The files of a folder, each read taking `readTime` first.
class SlowStore final : public RemoteFileStore {
public:
    SlowStore(const QString& directory, std::chrono::milliseconds readTime)
        : m_disk(diskFileStore(directory)), m_readTime(readTime)
    {
    }

    QByteArray read(const QUrl& address) override
    {
        QThread::msleep(static_cast<unsigned long>(m_readTime.count()));
        return m_disk->read(address);
    }
    std::unique_ptr<Writing> write(const QUrl& address) override { return m_disk->write(address); }

private:
    std::unique_ptr<RemoteFileStore> m_disk;
    std::chrono::milliseconds m_readTime;
};

// A host that takes connections and then says only `answer` (perhaps nothing), keeping them open.
class StalledHost : public QObject {
public:
    explicit StalledHost(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                socket->write(m_answer);
                ++connections;
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl address(const QString& name) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name));
    }

    int connections = 0;

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

// The answer of a caller once its coroutine has ended.
using Answer = std::shared_ptr<std::optional<QByteArray>>;

QCoro::Task<> ask(RemoteFileCache* cache, QUrl url, Answer answer)
{
    QCoro::Task<QByteArray> fetching = cache->bytes(url);
    *answer = co_await fetching;
}

} // namespace

class TestRemoteFileCache : public QObject {
    Q_OBJECT

private slots:
    void theCachesEndAnswersEveryWaitingCaller_data()
    {
        QTest::addColumn<QByteArray>("hostSays");
        QTest::addColumn<int>("readMs");
        QTest::addColumn<bool>("keptBefore");
        QTest::addColumn<bool>("downloadStarts");
        QTest::newRow("the host never answers") << QByteArray() << 0 << false << true;
        QTest::newRow("the body stops part way")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n\x89PNG")
            << 0 << false << true;
        QTest::newRow("the kept copy is still being read") << QByteArray() << 300 << true << false;
    }

    void theCachesEndAnswersEveryWaitingCaller()
    {
        QFETCH(QByteArray, hostSays);
        QFETCH(int, readMs);
        QFETCH(bool, keptBefore);
        QFETCH(bool, downloadStarts);
        QTemporaryDir files;
        StalledHost host(hostSays);
        const QUrl address = host.address(QStringLiteral("cover.png"));
        if (keptBefore) {
            const std::unique_ptr<RemoteFileStore> store = diskFileStore(files.path());
            std::unique_ptr<RemoteFileStore::Writing> file = store->write(address);
            file->append(QByteArray("kept"));
            file->commit();
        }

        auto cache = std::make_unique<RemoteFileCache>(
            std::make_shared<SlowStore>(files.path(), std::chrono::milliseconds(readMs)));
        // Two callers share one fetch; a third asks for another file of the same host.
        const Answer first = std::make_shared<std::optional<QByteArray>>();
        const Answer second = std::make_shared<std::optional<QByteArray>>();
        const Answer other = std::make_shared<std::optional<QByteArray>>();
        QCoro::Task<> asking[] = {ask(cache.get(), address, first), ask(cache.get(), address, second),
                                   ask(cache.get(), host.address(QStringLiteral("other.png")), other)};
        if (downloadStarts)
            QTRY_COMPARE(host.connections, 2);
        else
            QTest::qWait(50);
        QVERIFY(!first->has_value() && !second->has_value() && !other->has_value());

        cache.reset();
        for (const QCoro::Task<>& task : asking)
            QTRY_VERIFY(task.isReady());
        for (const Answer& answer : {first, second, other}) {
            QVERIFY(answer->has_value());
            QVERIFY(answer->value().isEmpty());
        }
        // The last of what the gone cache handed on (the file it was writing) ends from the loop.
        QTest::qWait(50);
    }
};

LIRAFON_TEST_MAIN(TestRemoteFileCache)
#include "tst_remote_file_cache.moc"
