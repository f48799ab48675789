// The questions page in the client's root view over the fake service: the service's questions,
// each opening to its answer shown as sent (tags included), no questions, a failure with the
// service's message and a retry, and a second visit that asks the service nothing.
#include "../profile/settings_window.h"

using namespace lirafon;
using namespace lirafon::test;

// One service process serves all the tests, while each test and data row gets a window of its own.
// Replies are arranged on the service before open(), because the page asks for its questions as it
// loads, and results are then awaited by polling.
class FaqScreenTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, so that it is destroyed after it: the window is built on this
    // service.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // The wait sits in a lambda because QTRY_VERIFY returns without a value on failure, which a
    // function returning a reference cannot do. A failed wait is recorded, but the caller still
    // goes on. The reference holds until cleanup() or the next open().
    AccountWindow& open()
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/faq"), QSize(800, 900));
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("faqScreen"))); }();
        return *m_window;
    }
    // Empty until the reply has been drawn, so tests can poll this to learn that the questions
    // have arrived.
    QStringList questions()
    {
        QStringList shown;
        for (QQuickItem* text : m_window->findAll(QStringLiteral("faqQuestionText")))
            shown.append(text->property("text").toString());
        return shown;
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    // Runs after each data row, failed ones included, so the old window is gone before init()
    // resets the service for the next.
    void cleanup() { m_window.reset(); }

    void answersAreShownAsSent()
    {
        serveFixture(*m_service, QStringLiteral("faq"),
                     QJsonObject{{"items", QJsonArray{QJsonObject{{"question", "<i>q1</i>"}, {"answer", "<b>bold</b> &amp; more"}},
                                                      QJsonObject{{"question", "q2"}},
                                                      QJsonObject{{"question", 3}, {"answer", QJsonValue::Null}}}}});
        AccountWindow& window = open();
        // The third question was sent as the number 3 and is shown as text. An item with an odd or
        // missing field is kept, not dropped.
        QTRY_COMPARE(questions(), (QStringList{"<i>q1</i>", "q2", "3"}));
        // Closed at first.
        QVERIFY(!window.find(QStringLiteral("faqAnswer")));
        window.click(window.findAll(QStringLiteral("faqQuestion")).first());
        QTRY_COMPARE(window.text(QStringLiteral("faqAnswer")), QStringLiteral("<b>bold</b> &amp; more"));
        window.click(window.findAll(QStringLiteral("faqQuestion")).at(1));
        // Two answers are now present: opening the second question leaves the first one open.
        QTRY_COMPARE(window.findAll(QStringLiteral("faqAnswer")).size(), 2);
        // This item was sent without an answer, so it opens to an empty text.
        QCOMPARE(window.findAll(QStringLiteral("faqAnswer")).at(1)->property("text").toString(), QString());
    }

    void noQuestions_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no items") << QJsonObject{};
        QTest::newRow("an empty list") << QJsonObject{{"items", QJsonArray{}}};
    }
    void noQuestions()
    {
        QFETCH(QJsonObject, reply);
        serveFixture(*m_service, QStringLiteral("faq"), reply);
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("faqNone")));
        // The search is limited to the faqNone item, so an empty-state title elsewhere in the
        // window cannot satisfy it.
        QCOMPARE(window.text(QStringLiteral("cvEmptyStateTitle"), window.find(QStringLiteral("faqNone"))),
                 QStringLiteral("هنوز سوالی ثبت نشده"));
    }

    void aFailureOffersToReadAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::newRow("refused") << 503 << QByteArray(R"({"ok": false, "error": {"code": "down", "message": "سرویس در دسترس نیست."}})")
                                 << "سرویس در دسترس نیست.";
        // The reply claims success, but its only item is the number 1. The whole reading counts as
        // failed and, with no message from the service, the generic text is shown.
        QTest::newRow("an item that is no object") << 200 << QByteArray(R"({"ok": true, "data": {"items": [1]}})")
                                                   << "مشکلی پیش آمد. دوباره تلاش کنید.";
    }
    void aFailureOffersToReadAgain()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        failRoute(*m_service, QStringLiteral("/app/faq"), status, body);
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("faqError")));
        QCOMPARE(window.text(QStringLiteral("cvEmptyStateTitle"), window.find(QStringLiteral("faqError"))), title);
        // Has to come before the click, or the retry would meet the same failing route again.
        m_service->control(QStringLiteral("clear"), {{"path", "/app/faq"}});
        window.click(AccountWindow::find(window.find(QStringLiteral("faqError")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(!questions().isEmpty());
    }

    void aSecondVisitAsksNothing()
    {
        AccountWindow& window = open();
        // The first answer must have arrived before the page is left, so that the second visit has
        // something to reuse.
        QTRY_VERIFY(!questions().isEmpty());
        window.open(QStringLiteral("/settings"));
        window.open(QStringLiteral("/faq"));
        QTRY_VERIFY(!questions().isEmpty());
        // The one request is the first visit's. The questions seen after coming back were kept by
        // the client.
        QCOMPARE(window.requests("GET", "/app/faq"), 1);
    }
};

LIRAFON_TEST_MAIN(FaqScreenTest)
#include "tst_faq_screen.moc"
