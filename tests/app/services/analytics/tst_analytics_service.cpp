// Error reports over real HTTP: queued, sent in batches of at most 20 from a queue of at most
// 50, only while reporting is on, and failures swallowed.
#include "api_session.h"
#include "fake_service_process.h"
#include "await.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "services/analytics/analytics_service.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace lirafon;
using lirafon::test::await;

namespace {

// Logs errors through AnalyticsService and compares its queue with the reports the fake service
// recorded. An error logged while no report is on its way starts one at once, and errors logged
// meanwhile wait in the queue. Logging returns before the report is sent, so the tests wait for
// isFlushing() to turn false before they read the reports. Delays and failures are set on the
// report path, and each test starts with a reset process and a new AnalyticsService.
const QString kReportPath = QStringLiteral("/analytics");

} // namespace

class TestAnalyticsService : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;
    // Made anew in init(), so that neither queued errors nor the on/off switch carry over from one
    // test to the next.
    std::shared_ptr<AnalyticsService> m_analytics;

    // The events of every report the service received, oldest report first.
    QList<QJsonArray> reports()
    {
        QList<QJsonArray> reports;
        for (const QJsonValue& request : m_service->requests()) {
            // Other requests are passed over, so the size of the list is the number of reports. A
            // report the service answered with an error is in it too.
            if (request[QStringLiteral("path")].toString() != kReportPath)
                continue;
            // The body is recorded as text and parsed again here. One that is no JSON object still
            // counts as a report, with no events.
            const QJsonObject body = QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
            reports.append(body.value(QStringLiteral("events")).toArray());
        }
        return reports;
    }

    static QStringList messagesOf(const QJsonArray& events)
    {
        QStringList messages;
        for (const QJsonValue& event : events)
            messages.append(event[QStringLiteral("message")].toString());
        return messages;
    }

    // The end is left out: numbered(10, 30) gives 20 messages, from 10 to 29.
    static QStringList numbered(int from, int to)
    {
        QStringList messages;
        for (int i = from; i < to; ++i)
            messages.append(QStringLiteral("خطای %1").arg(i));
        return messages;
    }

    // Keeps a report on its way for that many milliseconds, so that errors logged in the meantime
    // have to queue.
    void holdReports(int ms)
    {
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), kReportPath}, {QStringLiteral("ms"), ms}});
    }

private slots:
    void initTestCase()
    {
        m_service = test::startServiceForClients();
    }

    void init()
    {
        m_service->reset();
        m_analytics = AnalyticsService::create(ApiClient::create(test::freshTokenStorage()));
    }

    void oneErrorMakesOneReport()
    {
        m_analytics->logError(QStringLiteral("qml"), QStringLiteral("TypeError: Cannot read property 'title' of null"),
                              QStringLiteral("qrc:/qt/qml/Lirafon/HomeScreen.qml:42"));
        QTRY_VERIFY(!m_analytics->isFlushing());

        const QList<QJsonArray> sent = reports();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].size(), 1);
        // The whole object is compared, so an extra field would fail the test as surely as a
        // missing one.
        QCOMPARE(sent[0][0].toObject(),
                 (QJsonObject{{QStringLiteral("kind"), QStringLiteral("error")},
                              {QStringLiteral("name"), QStringLiteral("qml")},
                              {QStringLiteral("message"), QStringLiteral("TypeError: Cannot read property 'title' of null")},
                              {QStringLiteral("stack"), QStringLiteral("qrc:/qt/qml/Lirafon/HomeScreen.qml:42")}}));
        // A guest reports without a bearer token.
        QCOMPARE(m_service->requests()[0][QStringLiteral("bearer")].toString(), QString());
        QVERIFY(m_analytics->queue().isEmpty());
    }

    void emptyPartsAreLeftOut()
    {
        // An empty message or stack leaves its key out of the event; it is not sent as an empty
        // string.
        m_analytics->logError(QStringLiteral("uncaught"), QString(), QString());
        QTRY_VERIFY(!m_analytics->isFlushing());
        QCOMPARE(reports()[0][0].toObject(),
                 (QJsonObject{{QStringLiteral("kind"), QStringLiteral("error")}, {QStringLiteral("name"), QStringLiteral("uncaught")}}));
    }

    void nothingIsKeptOrSentWhileOff()
    {
        m_analytics->setEnabled(false);
        m_analytics->logError(QStringLiteral("qml"), QStringLiteral("x"));
        QVERIFY(!m_analytics->isFlushing());
        QVERIFY(m_analytics->queue().isEmpty());
        // Even a flush asked for outright sends nothing while reporting is off.
        await(m_analytics->flush());
        QCOMPARE(reports().size(), 0);
    }

    void switchingOffEmptiesTheQueue()
    {
        holdReports(300);
        for (const QString& message : numbered(0, 6))
            m_analytics->logError(QStringLiteral("qml"), message);
        // Six were logged: number 0 is on its way and 1 to 5 wait.
        QCOMPARE(m_analytics->queue().size(), 5);
        m_analytics->setEnabled(false);
        QVERIFY(m_analytics->queue().isEmpty());
        // Switching back on does not bring the dropped errors back.
        m_analytics->setEnabled(true);
        QVERIFY(m_analytics->queue().isEmpty());
        // Switching off does not call back the report already on its way; it arrives as the first
        // of the two below, with message 0 alone.
        QTRY_VERIFY(!m_analytics->isFlushing());

        // Ends the delay on the path but keeps the recorded requests, so the held report is still
        // counted below.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), kReportPath}});
        m_analytics->logError(QStringLiteral("qml"), QStringLiteral("بعدی"));
        QTRY_VERIFY(!m_analytics->isFlushing());
        const QList<QJsonArray> sent = reports();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(messagesOf(sent[0]), numbered(0, 1));
        QCOMPARE(messagesOf(sent[1]), QStringList{QStringLiteral("بعدی")});
    }

    // 60 errors while one report is on its way: the first went out alone, the queue keeps the
    // newest 50 of the other 59, and the next flush sends the oldest 20 of those.
    void burstKeepsTheNewestFiftyAndSendsTwenty()
    {
        holdReports(300);
        for (const QString& message : numbered(0, 60))
            m_analytics->logError(QStringLiteral("qml"), message);
        // The loop never returns to the event loop, so the first report cannot finish during it.
        // Numbers 1 to 59 wait, and the limit of 50 pushes out 1 to 9.
        QCOMPARE(m_analytics->queue().size(), AnalyticsService::kQueueLimit);
        QTRY_VERIFY(!m_analytics->isFlushing());
        // The end of a report does not start the next one: the 50 stay queued until flush() or
        // another error.
        QCOMPARE(reports().size(), 1);
        QCOMPARE(messagesOf(reports()[0]), numbered(0, 1));

        await(m_analytics->flush());
        QCOMPARE(reports().size(), 2);
        // The queue held 10 to 59; the oldest 20 are 10 to 29, which leaves the 30 from 30 to 59.
        QCOMPARE(messagesOf(reports()[1]), numbered(10, 30));
        QCOMPARE(m_analytics->queue().size(), 30);
        QCOMPARE(m_analytics->queue().first().message, QStringLiteral("خطای 30"));
    }

    void failedReportIsDroppedAndTheNextErrorSendsTheNextBatch()
    {
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), kReportPath}, {QStringLiteral("status"), 503}, {QStringLiteral("times"), 1}});
        m_analytics->logError(QStringLiteral("qml"), QStringLiteral("lost"));
        QTRY_VERIFY(!m_analytics->isFlushing());
        // A batch leaves the queue for good when it is sent; a failure does not put it back.
        QVERIFY(m_analytics->queue().isEmpty());

        m_analytics->logError(QStringLiteral("qml"), QStringLiteral("next"));
        QTRY_VERIFY(!m_analytics->isFlushing());
        const QList<QJsonArray> sent = reports();
        // The refused report was recorded as well, so there are two, and the second does not carry
        // "lost" again.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(messagesOf(sent[1]), QStringList{QStringLiteral("next")});
    }

    void unreachableServiceIsSwallowed()
    {
        // The unreachable address is set only while this client is created. It is put back at
        // once, because the clients init() makes for later tests need the fake service's address.
        Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:9"), false});
        const auto offline = AnalyticsService::create(ApiClient::create(test::freshTokenStorage()));
        Env::set(Env{Flavor::dev, m_service->siteUrl(), false});
        offline->logError(QStringLiteral("qml"), QStringLiteral("x"));
        // logError() has already begun a flush of its own, so the wait after this call covers
        // whichever is still running.
        await(offline->flush());
        QTRY_VERIFY(!offline->isFlushing());
        // The error is dropped, not kept for a time when the service can be reached.
        QVERIFY(offline->queue().isEmpty());
    }
};

LIRAFON_TEST_MAIN(TestAnalyticsService)
#include "tst_analytics_service.moc"
