// The libmpv client on the real libmpv: every handle carries the locked-down options; each reply
// reaches the command it answers, also when a later command is answered first; a command libmpv
// refuses fails; observed properties arrive under their ids; and a client that closes or is
// destroyed while a command waits ends that wait with a cancellation, without the waiting
// command holding up the handle's destruction; a client destroyed after the application, at exit,
// resumes none of its callers there. The command that waits reads a playlist from a service
// address whose reply the fake service holds back.
#include "fake_service_process.h"
#include "test_environment.h"

#include "services/mpv/mpv_client.h"
#include "services/mpv/mpv_node.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>
#include <optional>

using namespace lirafon;

namespace {

// libmpv answers on its own thread: on a busy machine that can take far longer than QTRY's default.
constexpr int kBound = 30000;

const QString kHeldPath = QStringLiteral("/player/history");

// What a command's caller got, and whether its wait has ended at all.
struct Awaited {
    bool ended = false;
    std::optional<MpvReply> reply;
};

QCoro::Task<> keep(QCoro::Task<MpvReply> command, std::shared_ptr<Awaited> awaited)
{
    awaited->reply = co_await std::move(command);
    awaited->ended = true;
}

std::shared_ptr<Awaited> start(QCoro::Task<MpvReply> command)
{
    auto awaited = std::make_shared<Awaited>();
    keep(std::move(command), awaited);
    return awaited;
}

// A caller resumed with no application left is inside the destruction of whatever owned the
// client, at the program's exit, where nothing it finds can be trusted.
QCoro::Task<> abortIfResumedAfterTheApplication(QCoro::Task<MpvReply> command)
{
    co_await std::move(command);
    if (!QCoreApplication::instance())
        qFatal("a caller of the libmpv client resumed after the application had gone");
}

std::unique_ptr<MpvNodeMap> expandText(const QString& text)
{
    auto arguments = MpvNodeMap::command("expand-text");
    arguments->add("text", text.toUtf8());
    return arguments;
}

std::unique_ptr<MpvClient> quietClient()
{
    return MpvClient::create({{"idle", "yes"}, {"vid", "no"}}, {{"ao", "null"}});
}

} // namespace

class TestMpvClient : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;

    // Reads a playlist from an address whose reply waits until the test lets it go.
    QCoro::Task<MpvReply> waitingCommand(MpvClient& client)
    {
        m_service->control(QStringLiteral("hold"), {{"path", kHeldPath}, {"times", 1}});
        auto arguments = MpvNodeMap::command("loadlist");
        arguments->add("url", (m_service->apiUrl() + kHeldPath).toUtf8());
        return client.command(std::move(arguments));
    }

    std::shared_ptr<Awaited> startWaitingCommand(MpvClient& client) { return start(waitingCommand(client)); }

    bool serviceHasTheRequest()
    {
        const QJsonArray requests = m_service->requests();
        return std::any_of(requests.cbegin(), requests.cend(),
                           [](const QJsonValue& request) { return request[QStringLiteral("path")].toString() == kHeldPath; });
    }

private slots:
    void initTestCase() { m_service = std::make_unique<test::FakeServiceProcess>(); }
    void init() { m_service->reset(); }

    void everyHandleIsLockedDown_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        for (const char* option : {"config", "load-scripts", "ytdl", "osc", "load-stats-overlay", "load-osd-console",
                                   "load-auto-profiles", "input-default-bindings", "access-references", "terminal"})
            QTest::newRow(option) << QString::fromLatin1(option) << QStringLiteral("no");
    }

    void everyHandleIsLockedDown()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        const auto client = quietClient();
        const auto read = start(client->command(expandText(QStringLiteral("${options/%1}").arg(option))));
        QTRY_VERIFY_WITH_TIMEOUT(read->ended, kBound);
        QVERIFY2(read->reply->ok(), qPrintable(read->reply->error));
        QCOMPARE(read->reply->result.toString(), value);
    }

    void repliesReachTheirOwnCommandsWhateverTheirOrder()
    {
        const auto client = quietClient();
        const auto waiting = startWaitingCommand(*client);
        const auto first = start(client->command(expandText(QStringLiteral("first"))));
        const auto second = start(client->command(expandText(QStringLiteral("second ${idle-active}"))));

        // As a rule libmpv answers the later commands while the list is still held; on a busy
        // machine it sometimes waits for the list first. Either way each reply reaches its own
        // command, and the list's is its own failure: the service's answer is no playlist.
        QTRY_VERIFY_WITH_TIMEOUT(serviceHasTheRequest(), kBound);
        const bool laterAnsweredFirst = QTest::qWaitFor([&] { return first->ended && second->ended; }, 2000);
        if (laterAnsweredFirst)
            QVERIFY(!waiting->ended);
        m_service->control(QStringLiteral("release"), {{"path", kHeldPath}});
        QTRY_VERIFY_WITH_TIMEOUT(waiting->ended && first->ended && second->ended, kBound);
        QCOMPARE(first->reply->result.toString(), QStringLiteral("first"));
        QCOMPARE(second->reply->result.toString(), QStringLiteral("second yes"));
        QCOMPARE(waiting->reply->outcome, MpvReply::Outcome::failed);
        QVERIFY(!waiting->reply->error.isEmpty());
        QVERIFY(!waiting->reply->result.isValid());
    }

    void aCommandLibmpvRefusesFails()
    {
        const auto client = quietClient();
        const auto refused = start(client->command(MpvNodeMap::command("no-such-command")));
        QVERIFY(refused->ended);
        QCOMPARE(refused->reply->outcome, MpvReply::Outcome::failed);
        QVERIFY(!refused->reply->error.isEmpty());

        // The client goes on answering.
        const auto next = start(client->command(expandText(QStringLiteral("still here"))));
        QTRY_VERIFY_WITH_TIMEOUT(next->ended, kBound);
        QCOMPARE(next->reply->result.toString(), QStringLiteral("still here"));
    }

    void observedPropertiesArriveUnderTheirIds()
    {
        const auto client = quietClient();
        constexpr quint64 pauseId = 7;
        QList<bool> paused;
        connect(client.get(), &MpvClient::eventArrived, this, [&](const mpv_event& event) {
            if (event.event_id != MPV_EVENT_PROPERTY_CHANGE || event.reply_userdata != pauseId)
                return;
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (property->format == MPV_FORMAT_FLAG)
                paused.append(*static_cast<const int*>(property->data) != 0);
        });
        client->observe(pauseId, "pause", MPV_FORMAT_FLAG);
        QTRY_COMPARE_WITH_TIMEOUT(paused, QList<bool>{false}, kBound);
        client->setFlag("pause", true);
        QTRY_COMPARE_WITH_TIMEOUT(paused, (QList<bool>{false, true}), kBound);
    }

    void aCommandStillWaitingEndsWhenTheClientGoes_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed") << true;
        QTest::newRow("destroyed") << false;
    }

    void aCommandStillWaitingEndsWhenTheClientGoes()
    {
        QFETCH(bool, closed);
        // The handles of the cases before go on a worker thread: their count settles first.
        QTRY_COMPARE_WITH_TIMEOUT(MpvClient::liveHandles(), 0, kBound);
        const int handlesBefore = MpvClient::liveHandles();
        auto client = quietClient();
        QCOMPARE(MpvClient::liveHandles(), handlesBefore + 1);
        // Answered before the held list is asked for: a busy libmpv may let nothing through while
        // it reads the list.
        const auto answered = start(client->command(expandText(QStringLiteral("answered"))));
        QTRY_VERIFY_WITH_TIMEOUT(answered->ended, kBound);
        const auto waiting = startWaitingCommand(*client);
        QTRY_VERIFY_WITH_TIMEOUT(serviceHasTheRequest(), kBound);
        QVERIFY(!waiting->ended);

        auto closing = std::make_shared<bool>(false);
        if (closed) {
            [](MpvClient* client, std::shared_ptr<bool> done) -> QCoro::Task<> {
                co_await client->close();
                *done = true;
            }(client.get(), closing);
            // A closed client answers nothing more.
            const auto late = start(client->command(expandText(QStringLiteral("late"))));
            QVERIFY(late->ended);
            QCOMPARE(late->reply->outcome, MpvReply::Outcome::cancelled);
        } else {
            client.reset();
        }

        QTRY_VERIFY_WITH_TIMEOUT(waiting->ended, kBound);
        QCOMPARE(waiting->reply->outcome, MpvReply::Outcome::cancelled);
        QCOMPARE(answered->reply->result.toString(), QStringLiteral("answered"));
        // The held read is stopped, so the handle goes long before the read would give up.
        QTRY_COMPARE_WITH_TIMEOUT(MpvClient::liveHandles(), handlesBefore, kBound);
        if (closed)
            QTRY_VERIFY_WITH_TIMEOUT(*closing, kBound);
    }

    // Last, as it leaves its handle to the end of the program.
    void aClientThatOutlivesTheApplicationLeavesItsCallersWaiting()
    {
        // The application's child is destroyed after the application itself, as the program's
        // composition is at exit; the check is made then, and aborts the program if it fails.
        auto* owner = new QObject(QCoreApplication::instance());
        MpvClient* client = quietClient().release();
        client->setParent(owner);
        abortIfResumedAfterTheApplication(waitingCommand(*client));
        QTRY_VERIFY_WITH_TIMEOUT(serviceHasTheRequest(), kBound);
    }
};

LIRAFON_TEST_MAIN(TestMpvClient)
#include "tst_mpv_client.moc"
