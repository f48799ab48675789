// The errors nobody handled become error reports: the UI toolkit's errors (which still reach the
// message handler that was there before) and the failures of work that nobody awaited; a picture
// of the service that cannot be fetched is no such error.
#include "../../widgets/qml_window.h"
#include "api_session.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/utils/uncaught_errors.h"
#include "services/analytics/catch_unhandled_errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QCoro/QCoroTimer>

using namespace lirafon;
using lirafon::test::QmlWindow;

namespace {

// Raises errors that nobody handles and checks that they reach the fake service as reports, while
// the message handler that was there before still gets the messages. Qt has one message handler
// for the whole process, so the test installs a recorder first and the error catcher over it, once
// for all tests. The recorder is a plain function and keeps its texts in this static list. Each
// test causes an error, waits for the report to go out, then compares the recorded requests with
// the list; init() empties both, as the tests share them.
QStringList& previouslyHandled()
{
    static QStringList messages;
    return messages;
}

// Only the text is kept; the type and the context are checked through the reports.
void previousHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    previouslyHandled().append(message);
}

// Fails only after waiting 10 ms on the timer, so detach() has long returned and no caller is left
// to catch the exception.
QCoro::Task<> failingWork()
{
    QTimer later;
    later.start(10);
    co_await later;
    throw std::runtime_error("اسکن پوشه ناموفق بود");
}

} // namespace

class TestCatchUnhandledErrors : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;
    // One for the whole class, since the catcher is installed once and reports through this one.
    std::shared_ptr<AnalyticsService> m_analytics;

    // Joins the events of all requests into one list, whatever batches they came in. Requests
    // without events, such as those for pictures, add nothing.
    QJsonArray reportedEvents()
    {
        QJsonArray events;
        for (const QJsonValue& request : m_service->requests()) {
            const QJsonObject body = QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
            for (const QJsonValue& event : body.value(QStringLiteral("events")).toArray())
                events.append(event);
        }
        return events;
    }

private slots:
    void initTestCase()
    {
        m_service = test::startServiceForClients();
        m_analytics = AnalyticsService::create(ApiClient::create(test::freshTokenStorage()));
        // Must come before the catcher, which passes messages on to the handler it finds in place.
        // The other way round, this handler would take the catcher's place and nothing would be
        // reported.
        qInstallMessageHandler(previousHandler);
        catchUnhandledErrors(m_analytics);
    }

    void init()
    {
        m_service->reset();
        previouslyHandled().clear();
    }

    void qmlErrorIsReportedOnceAndPassedOn()
    {
        // A plain engine: its warnings are what the reports catch.
        QQmlEngine engine;
        // The call to the missing function stands on the third line of this source, hence
        // "Broken.qml:3" in the stack below.
        const std::unique_ptr<QObject> object =
            test::createQml(engine, "import QtQml\nQtObject {\n    Component.onCompleted: missingFunction()\n}\n", {}, QStringLiteral("Broken.qml"));
        // An error in onCompleted does not stop the object from being created.
        QVERIFY(object);
        QTRY_VERIFY(!m_analytics->isFlushing());

        const QJsonArray events = reportedEvents();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][QStringLiteral("kind")].toString(), QStringLiteral("error"));
        QCOMPARE(events[0][QStringLiteral("name")].toString(), QStringLiteral("qml"));
        QVERIFY(events[0][QStringLiteral("message")].toString().contains(QStringLiteral("ReferenceError: missingFunction is not defined")));
        QVERIFY(events[0][QStringLiteral("stack")].toString().contains(QStringLiteral("Broken.qml:3")));
        QCOMPARE(previouslyHandled().size(), 1);
        QCOMPARE(previouslyHandled()[0], events[0][QStringLiteral("message")].toString());
    }

    void aPictureThatCannotBeFetchedShowsItsPlaceholderAndFilesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("offline") << "http://127.0.0.1:1/covers/1.jpg";
        // The service is already running here: Qt Test calls data functions after initTestCase().
        QTest::newRow("gone from the server") << m_service->siteUrl() + QStringLiteral("/media/covers/missing.jpg");
        // This address answers, but with the configuration's JSON, so it is the decoding that
        // fails and not the request.
        QTest::newRow("not a picture") << m_service->siteUrl() + QStringLiteral("/wp-json/lirafon/v1/app/config");
    }

    void aPictureThatCannotBeFetchedShowsItsPlaceholderAndFilesNothing()
    {
        QFETCH(QString, source);
        QmlWindow window;
        QVERIFY(window.show("import QtQuick\nimport Lirafon.Widgets\nItem { CvImage { width: 80; height: 80 } }", QSize(200, 200)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        image->setProperty("source", source);
        QTRY_VERIFY_WITH_TIMEOUT(window.find(image, QStringLiteral("imagePlaceholder")), 10000);
        // A message could still follow the placeholder, so the window is left to settle before the
        // lists are checked for being empty.
        window.settle();
        QTRY_VERIFY(!m_analytics->isFlushing());
        QCOMPARE(reportedEvents().size(), 0);
        // The failure is not even logged: the earlier handler got no message either.
        QCOMPARE(previouslyHandled(), QStringList());
    }

    void whichMessagesCount_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("reported");
        QTest::newRow("debug") << int(QtDebugMsg) << false;
        QTest::newRow("info") << int(QtInfoMsg) << false;
        QTest::newRow("warning outside QML") << int(QtWarningMsg) << false;
        // There is no row for a fatal message, as Qt ends the process after one.
        QTest::newRow("critical") << int(QtCriticalMsg) << true;
    }

    void whichMessagesCount()
    {
        QFETCH(int, type);
        QFETCH(bool, reported);
        // File, line, function and category are given by hand, because the logging macros may
        // leave them out in a release build. The category becomes the event's name and the other
        // three its stack.
        const QMessageLogger logger("renderer.cpp", 7, "draw", "qt.scenegraph");
        switch (QtMsgType(type)) {
        case QtDebugMsg: logger.debug("probe"); break;
        case QtInfoMsg: logger.info("probe"); break;
        case QtWarningMsg: logger.warning("probe"); break;
        default: logger.critical("probe"); break;
        }
        QTRY_VERIFY(!m_analytics->isFlushing());
        // Every type is passed on to the earlier handler, whether it is reported or not.
        QCOMPARE(previouslyHandled(), QStringList{QStringLiteral("probe")});
        const QJsonArray events = reportedEvents();
        QCOMPARE(events.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(events[0][QStringLiteral("name")].toString(), QStringLiteral("qt.scenegraph"));
            QCOMPARE(events[0][QStringLiteral("stack")].toString(), QStringLiteral("renderer.cpp:7 (draw)"));
        }
    }

    void unawaitedFailureIsReportedAsUncaught()
    {
        detach(failingWork());
        // Waits for the event itself first. Until the timer fires no report is on its way, so a
        // wait on isFlushing() alone would end at once with nothing to compare.
        QTRY_COMPARE(reportedEvents().size(), 1);
        QTRY_VERIFY(!m_analytics->isFlushing());
        const QJsonObject event = reportedEvents()[0].toObject();
        // An exception brings no place in the code with it, so the event has no stack.
        QCOMPARE(event,
                 (QJsonObject{{QStringLiteral("kind"), QStringLiteral("error")},
                              {QStringLiteral("name"), QStringLiteral("uncaught")},
                              {QStringLiteral("message"), QStringLiteral("اسکن پوشه ناموفق بود")}}));
    }
};

LIRAFON_TEST_MAIN(TestCatchUnhandledErrors)
#include "tst_catch_unhandled_errors.moc"
