// A ticket's thread in the client's root view over the fake service: replies (blank ones and a
// second tap while one is on its way send nothing; a sent one replaces the thread, empties the
// field and shows the list's end), a reply to a ticket support has closed meanwhile, closing only
// once confirmed, support's messages without an author, the thread embedded in the desktop view
// without a back button, the reply's length capped and counted, and a huge message drawn a piece
// at a time.
#include "../account_window.h"
#include "client_harness.h"

#include "providers/support_providers.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace lirafon;
using namespace lirafon::test;

// Drives one ticket's thread in a client window against a fake service process, checking both what
// the items show and which requests reached the service. One process serves the whole run and is
// reset before each test, while each test opens its own window. Tests prepare the service with
// held, failed or canned routes, act by setting the field's text and clicking items found by
// object name, and then poll for the outcome. The helpers read the current window, so open has to
// come before them.
class TicketThreadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // Replaces the test's window. The height stays 700 and the default width gives the narrow
    // layout; 1440 is passed for the desktop view. The reference returned dies with the next open
    // or with cleanup.
    AccountWindow& open(const QString& location, int width = 480)
    {
        m_window = std::make_unique<AccountWindow>(*m_service, location, QSize(width, 700));
        return *m_window;
    }
    QStringList shownMessages()
    {
        QStringList texts;
        for (QQuickItem* text : m_window->findAll(QStringLiteral("messageText")))
            texts.append(text->property("text").toString());
        return texts;
    }
    QQuickItem* field() { return m_window->find(QStringLiteral("composeField")); }
    // Waits for the field and then sets its whole text at once, replacing what was there rather
    // than adding keys. A wait that fails here returns from this helper alone, so the test's next
    // statements still run.
    void type(const QString& text)
    {
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = field()) != nullptr);
        input->setProperty("text", text);
    }
    // Keeps requests to the path unanswered until release, which gives a test time to look at the
    // state in between.
    void hold(const QString& path) { m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), path}}); }
    void release(const QString& path) { m_service->control(QStringLiteral("release"), {{QStringLiteral("path"), path}}); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    // Both steps are repeated for each test: the reset clears what the last one left in the
    // service, and QTest forgets such warning patterns when a test function ends.
    void init()
    {
        resetService(*m_service);
        // Bubbles take their text's width without going round in circles.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
    }
    void cleanup() { m_window.reset(); }

    void showsTheConversation()
    {
        AccountWindow& window = open(QStringLiteral("/tickets/1037"));
        QTRY_COMPARE(shownMessages().size(), 4);
        QCOMPARE(window.text(QStringLiteral("pageTitle")), QStringLiteral("اشتراک بعد از پرداخت فعال نشد"));
        QVERIFY(window.find(QStringLiteral("pageBack")));
        QCOMPARE(window.text(QStringLiteral("ticketStatusLabel"), window.find(QStringLiteral("ticketHeader"))),
                 QStringLiteral("پاسخ داده شد"));
        QCOMPARE(window.text(QStringLiteral("ticketHeaderLine")), QStringLiteral("پرداخت و اشتراک • ۱۴۰۳/۰۸/۰۶"));
        // Support's messages carry their writer's initial, "پ" without an author, and no author
        // line without one; the user's own carry neither.
        QStringList initials;
        for (QQuickItem* avatar : window.findAll(QStringLiteral("messageAvatar")))
            initials.append(window.text(QStringLiteral("profileAvatarInitials"), avatar));
        QCOMPARE(initials, (QStringList{"م", "پ"}));
        QStringList authors;
        for (QQuickItem* author : window.findAll(QStringLiteral("messageAuthor")))
            authors.append(author->property("text").toString());
        QCOMPARE(authors, QStringList{"مریم از پشتیبانی"});
        QVERIFY(window.find(QStringLiteral("replyBox")));
        QVERIFY(window.find(QStringLiteral("ticketClose")));
    }

    void blankRepliesAndSecondTapsSendNothing()
    {
        AccountWindow& window = open(QStringLiteral("/tickets/1042"));
        type(QStringLiteral("   \n  "));
        window.click(QStringLiteral("composeSend"));
        // Checked at once, without waiting; the count of exactly 1 at the end of the test also
        // rules out a blank reply that went out late.
        QCOMPARE(window.requests("POST", "/tickets/1042/reply"), 0);

        // Held before sending, so that the first reply is still unanswered when the second click
        // comes.
        hold(QStringLiteral("/tickets/1042/reply"));
        type(QStringLiteral("هنوز قطع می‌شود"));
        window.click(QStringLiteral("composeSend"));
        QTRY_VERIFY(window.find(QStringLiteral("composeSending")));
        window.click(QStringLiteral("composeSend"));
        QTRY_COMPARE(window.requests("POST", "/tickets/1042/reply"), 1);
        release(QStringLiteral("/tickets/1042/reply"));
        QTRY_VERIFY(!window.find(QStringLiteral("composeSending")));
        // Counted again after the answer, since a second tap that had merely been queued would be
        // sent at this point.
        QCOMPARE(window.requests("POST", "/tickets/1042/reply"), 1);
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/tickets/1042/reply")).value("message").toString(),
                 QStringLiteral("هنوز قطع می‌شود"));
    }

    void aSentReplyReplacesTheThreadAndShowsItsEnd()
    {
        // The thread over the list of tickets.
        AccountWindow& window = open(QStringLiteral("/tickets"));
        // Waiting for the first read of the list fixes the baseline, so that the second read
        // expected below can be put down to the reply.
        QTRY_COMPARE(window.requests("GET", "/tickets"), 1);
        window.router()->push(QStringLiteral("/tickets/1037"));
        QTRY_COMPARE(shownMessages().size(), 4);
        // Twelve repeats make the message tall enough for the thread to overflow the 700 pixel
        // window. The last repeat ends in a space, which sending trims, hence reply.trimmed()
        // below.
        const QString reply = QStringLiteral("ممنون از راهنمایی. ") + QStringLiteral("این پیام بلند است تا فهرست جا نشود. ").repeated(12);
        type(reply);
        window.click(QStringLiteral("composeSend"));
        QTRY_COMPARE(shownMessages().size(), 5);
        QCOMPARE(shownMessages().last(), reply.trimmed());
        QCOMPARE(field()->property("text").toString(), QString());
        QQuickItem* list = window.find(QStringLiteral("ticketMessages"));
        QTRY_VERIFY(list->property("atYEnd").toBool());
        // Without this, atYEnd would prove nothing: a list shorter than its view is at its end
        // without scrolling.
        QVERIFY(list->property("contentHeight").toReal() > list->height());
        // The list behind shows the new state; the ticket itself is not read again.
        QTRY_COMPARE(window.requests("GET", "/tickets"), 2);
        // Still the one read from opening, so the fifth message did not come from reading the
        // ticket again.
        QCOMPARE(window.requests("GET", "/tickets/1037"), 1);
    }

    // The reply box keeps at most 4000 characters, and shows the count once it nears them.
    void theReplyIsCappedAndCounted()
    {
        AccountWindow& window = open(QStringLiteral("/tickets/1037"));
        QTRY_COMPARE(shownMessages().size(), 4);
        type(QStringLiteral("ب").repeated(3000));
        QVERIFY(!window.find(QStringLiteral("cvLengthCount")));
        type(QStringLiteral("ب").repeated(3300));
        QTRY_COMPARE(window.text(QStringLiteral("cvLengthCount")), QStringLiteral("3300/4000"));
        // Three letters times 2000 make 6000 characters, cut to 4000, that is 1333 whole words and
        // one letter more. A repeated word rather than a repeated letter lets the last check tell
        // that the beginning is what was kept.
        type(QStringLiteral("الف").repeated(2000));
        QCOMPARE(field()->property("length").toInt(), 4000);
        QCOMPARE(window.text(QStringLiteral("cvLengthCount")), QStringLiteral("4000/4000"));
        window.click(QStringLiteral("composeSend"));
        QTRY_COMPARE(shownMessages().size(), 5);
        QCOMPARE(shownMessages().last(), QStringLiteral("الف").repeated(2000).left(4000));
    }

    void aReplyToATicketClosedMeanwhileShowsTheNotice()
    {
        AccountWindow& window = open(QStringLiteral("/tickets/1042"));
        // The thread has to be loaded as open before the service closes the ticket, or there would
        // be no reply box to send from.
        QTRY_VERIFY(window.find(QStringLiteral("replyBox")));
        m_service->control(QStringLiteral("close-ticket"), {{QStringLiteral("id"), 1042}});
        type(QStringLiteral("هنوز هست؟"));
        window.click(QStringLiteral("composeSend"));
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("این تیکت بسته شده و دیگر پاسخ نمی‌پذیرد."));
        QTRY_VERIFY(window.find(QStringLiteral("closedNotice")));
        QVERIFY(!window.find(QStringLiteral("replyBox")));
        QVERIFY(!window.find(QStringLiteral("ticketClose")));
        // The unsent text is kept. The lookup passes false because an ordinary one no longer finds
        // the reply box at this point.
        QCOMPARE(window.find(QStringLiteral("composeField"), false)->property("text").toString(), QStringLiteral("هنوز هست؟"));
        QCOMPARE(window.requests("GET", "/tickets/1042"), 2);
    }

    void closingAsksFirst()
    {
        AccountWindow& window = open(QStringLiteral("/tickets/1042"));
        QTRY_VERIFY(window.find(QStringLiteral("ticketClose")));
        window.click(QStringLiteral("ticketClose"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("بعد از بستن، دیگر نمی‌توانی به این تیکت پاسخ بدهی."));
        // Declining is tried first: the dialog has to go away without a request, and the ticket
        // stays open for the second round.
        window.answerDialog(false);
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        QCOMPARE(window.requests("POST", "/tickets/1042/close"), 0);

        window.click(QStringLiteral("ticketClose"));
        window.answerDialog(true);
        QTRY_VERIFY(window.find(QStringLiteral("closedNotice")));
        QCOMPARE(window.requests("POST", "/tickets/1042/close"), 1);
        QVERIFY(!window.find(QStringLiteral("ticketClose")));
        QCOMPARE(window.text(QStringLiteral("ticketStatusLabel"), window.find(QStringLiteral("ticketHeader"))), QStringLiteral("بسته شده"));
    }

    void aTicketWithoutMessagesStillTakesReplies()
    {
        // A status of 200 makes failRoute serve a canned answer instead of an error. The ticket
        // has neither messages nor a status, so the thread must take missing messages as an empty
        // list and a missing status as still open.
        failRoute(*m_service, QStringLiteral("/tickets/77"), 200, R"({"ok": true, "data": {"id": 77, "title": "خالی"}})");
        AccountWindow& window = open(QStringLiteral("/tickets/77"));
        QTRY_COMPARE(window.text(QStringLiteral("cvEmptyStateTitle")), QStringLiteral("پیامی در این تیکت نیست"));
        QVERIFY(window.find(QStringLiteral("replyBox")));
    }

    void aFailedReadOffersARetry()
    {
        failRoute(*m_service, QStringLiteral("/tickets/1042"), 500);
        AccountWindow& window = open(QStringLiteral("/tickets/1042"));
        QTRY_VERIFY(window.find(QStringLiteral("ticketError")));
        QCOMPARE(window.text(QStringLiteral("pageTitle")), QStringLiteral("تیکت"));
        // The failure has to be lifted before the retry is clicked, as the new read would get the
        // 500 again.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/tickets/1042")}});
        window.click(AccountWindow::find(window.find(QStringLiteral("ticketError")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window.find(QStringLiteral("replyBox")));
    }

    // A megabyte answer from support: the list holds it in pieces and makes only those on screen;
    // the first carries the writer, the last the date, and the list reaches its end, at one width
    // and another.
    void aHugeMessageIsDrawnAPieceAtATime()
    {
        const QString answer = QStringLiteral("پاسخ بلند پشتیبانی دربارهٔ Lirafon Desktop و اشتراک. ").repeated(20000);
        const QJsonObject message{{"id", 7801}, {"message", answer}, {"is_admin", true}, {"author", "مریم از پشتیبانی"},
                                  {"date_jalali", "۱۴۰۳/۰۸/۲۸ ۰۸:۴۰"}};
        const QJsonObject ticket{{"id", 78}, {"title", "پاسخ بلند"}, {"status", "answered"}, {"messages", QJsonArray{message}}};
        failRoute(*m_service, QStringLiteral("/tickets/78"), 200,
                  QJsonDocument(QJsonObject{{"ok", true}, {"data", ticket}}).toJson(QJsonDocument::Compact));
        AccountWindow& window = open(QStringLiteral("/tickets/78"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = window.find(QStringLiteral("ticketMessages"))) != nullptr);
        // With pieces of at most 4000 characters, a million characters need at least 250 rows; a
        // single row for the whole message would fail here.
        QTRY_VERIFY(list->property("count").toInt() >= answer.size() / 4000);
        window.settle();
        const QList<QQuickItem*> made = window.findAll(QStringLiteral("messageText"));
        // The list counts hundreds of rows, yet fewer than 40 text items may exist, so rows far
        // off screen must not be made.
        QVERIFY2(made.size() < 40, qPrintable(QString::number(made.size())));
        QVERIFY(shownMessages().first().startsWith(QStringLiteral("پاسخ بلند پشتیبانی")));
        QCOMPARE(window.findAll(QStringLiteral("messageAuthor")).size(), 1);
        QCOMPARE(window.findAll(QStringLiteral("messageAvatar")).size(), 1);
        QVERIFY(!window.find(QStringLiteral("messageDate")));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(window.find(QStringLiteral("messageDate")));
        QVERIFY(window.findAll(QStringLiteral("messageText")).size() < 40);
        // The text wraps anew at twice the width, so the rows change height; the number made has
        // to stay bounded all the same.
        window.resize(960, 700);
        window.settle();
        QVERIFY(window.findAll(QStringLiteral("messageText")).size() < 40);
    }

    void embeddedInTheDesktopViewThereIsNoBackButton()
    {
        AccountWindow& window = open(QStringLiteral("/tickets"), 1440);
        QTRY_VERIFY(window.find(QStringLiteral("ticketDetailScreen")));
        QVERIFY(window.find(QStringLiteral("ticketDetailScreen"))->property("embedded").toBool());
        QVERIFY(!window.find(QStringLiteral("pageBack")));
        // The same thread as its own page at a narrow width has one.
        window.open(QStringLiteral("/tickets/1055"));
        // Narrowed after moving to the ticket, so the same window goes from the embedded thread to
        // a page of its own.
        window.resize(480, 700);
        QTRY_VERIFY(window.find(QStringLiteral("pageBack")));
    }
};

LIRAFON_TEST_MAIN(TicketThreadTest)
#include "tst_ticket_thread.moc"
