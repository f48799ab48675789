// The tickets page in the client's root view over the fake service: the new-ticket sheet's checks
// (the subject only when subjects are offered, one given at opening that the service no longer
// offers blocking, the description's length once trimmed, a blank title), a created ticket
// opening its own thread page on narrow and desktop windows alike, a refusal keeping the sheet,
// the desktop view's choice of ticket as the list changes, and a guest asked to sign in with
// nothing requested.
#include "../account_window.h"
#include "client_harness.h"

#include "providers/support_providers.h"

#include <QFile>

using namespace lirafon;
using namespace lirafon::test;

// Exercises the tickets page and its new-ticket sheet in a client window against a fake service,
// at a narrow width and at a desktop one. A test may first shape what the service offers, through
// failed routes or an altered copy of the demo fixture; it then opens a window, acts on the page
// or the sheet, and reads back the items, the router's location and the requests received. The
// service process is shared by the run and reset before each test, while a window belongs to one
// test. Data-driven tests handle success and refusal in one body, branching on the row's columns.
class TicketsScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // The fixed true stands for a signed-in user, so the guest test builds its window itself with
    // false. The window made here replaces the test's earlier one, and references to that one are
    // dead afterwards.
    AccountWindow& open(const QString& location, int width, std::vector<Override> extra = {})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, location, QSize(width, 860), true, std::move(extra));
        return *m_window;
    }
    // Reads the fixture from disk on every call, so a test can change its copy and serve it
    // without touching what the next call returns. A missing file ends the whole run through
    // qFatal, whereas a file that does not parse would give an empty object.
    QJsonObject demoSupport()
    {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/support.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no demo support fixture");
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    QStringList rowTitles()
    {
        QStringList titles;
        for (QQuickItem* title : m_window->findAll(QStringLiteral("ticketRowTitle")))
            titles.append(title->property("text").toString());
        return titles;
    }
    // Compares the title inside each row but returns the row, so that a click lands on the row
    // itself. The first match wins, and nullptr comes back when no row has the title, so callers
    // wait for the list before asking.
    QQuickItem* rowTitled(const QString& title)
    {
        for (QQuickItem* row : m_window->findAll(QStringLiteral("ticketRow"))) {
            if (m_window->text(QStringLiteral("ticketRowTitle"), row) == title)
                return row;
        }
        return nullptr;
    }
    // The sheet's fields filled and sent.
    void fillAndSend(const QString& title, const QString& message)
    {
        QQuickItem* titleInput = nullptr;
        // The title field stands for the whole sheet: once it is found, the message field and the
        // button are used without another wait. A failed wait returns from this helper alone and
        // the caller goes on.
        QTRY_VERIFY((titleInput = m_window->find(QStringLiteral("newTicketTitleInput"))) != nullptr);
        titleInput->setProperty("text", title);
        m_window->find(QStringLiteral("newTicketMessage"))->setProperty("text", message);
        m_window->click(QStringLiteral("newTicketSubmit"));
    }
    // Emits the box's activated signal with the subject's index, as a user's choice would, so no
    // popup has to be opened. The contains check comes first because indexOf gives -1 for a
    // subject that is not offered. The box must be shown already, as nothing is waited for here.
    void chooseSubject(const QString& subject)
    {
        QQuickItem* box = m_window->find(QStringLiteral("newTicketSubject"));
        QVERIFY(box);
        const QStringList subjects = box->property("model").toStringList();
        QVERIFY(subjects.contains(subject));
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, int(subjects.indexOf(subject))));
    }
    // The shown thread's ticket id, in the desktop view's pane.
    double shownThread()
    {
        // Looks for the thread inside the desktop pane, so a thread opened as its own page does
        // not count. With no pane or no thread the answer is -1, which matches none of the ids
        // expected, so it can be polled while the view is loading. The id is read as a double, the
        // type of a JavaScript number.
        QQuickItem* pane = m_window->find(QStringLiteral("desktopTickets"));
        QQuickItem* thread = pane ? AccountWindow::find(pane, QStringLiteral("ticketDetailScreen")) : nullptr;
        return thread ? thread->property("ticketId").toDouble() : -1;
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    void listsTheTicketsUnderTheirTitleOrSubject()
    {
        open(QStringLiteral("/tickets"), 480);
        QTRY_COMPARE(rowTitles(), (QStringList{"پیشنهاد", "قطع شدن پخش روی اینترنت همراه", "اشتراک بعد از پرداخت فعال نشد",
                                               "دانلودها در پوشهٔ اشتباه ذخیره می‌شوند"}));
        QStringList labels;
        for (QQuickItem* label : m_window->findAll(QStringLiteral("ticketStatusLabel")))
            labels.append(label->property("text").toString());
        QCOMPARE(labels, (QStringList{"باز", "در انتظار پاسخ", "پاسخ داده شد", "بسته شده"}));
        m_window->click(rowTitled(QStringLiteral("اشتراک بعد از پرداخت فعال نشد")));
        QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/tickets/1037"));
    }

    // An empty error column means that no message is expected at that field, and a row with all
    // three empty is one that has to be sent.
    void theSheetChecksItsFields_data()
    {
        QTest::addColumn<bool>("subjectsOffered");
        QTest::addColumn<QString>("subject");   // chosen in the drop-down, "" for none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("subjectError");
        QTest::addColumn<QString>("titleError");
        QTest::addColumn<QString>("messageError");
        const QString noSubject = QStringLiteral("موضوع را انتخاب کن.");
        const QString noTitle = QStringLiteral("عنوان را بنویس.");
        const QString tooShort = QStringLiteral("کمی بیشتر توضیح بده.");
        QTest::newRow("all given") << true << "دانلود" << "عنوان" << "پنج حرف" << "" << "" << "";
        QTest::newRow("subjects offered, none chosen") << true << "" << "عنوان" << "توضیح کافی" << noSubject << "" << "";
        QTest::newRow("no subjects offered: no subject asked") << false << "" << "عنوان" << "توضیح کافی" << "" << "" << "";
        // Ten characters as typed but four once trimmed, one short of the five required; the next
        // row's seven trim to exactly five and pass.
        QTest::newRow("four letters and spaces") << true << "دانلود" << "عنوان" << "   abcd   " << "" << "" << tooShort;
        QTest::newRow("five letters") << true << "دانلود" << "عنوان" << " abcde " << "" << "" << "";
        QTest::newRow("a blank title") << true << "دانلود" << "   " << "توضیح کافی" << "" << noTitle << "";
        // All three messages are expected together, so the checks may not stop at the first
        // problem.
        QTest::newRow("everything missing") << true << "" << "" << "" << noSubject << noTitle << tooShort;
    }
    void theSheetChecksItsFields()
    {
        QFETCH(bool, subjectsOffered);
        QFETCH(QString, subject);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, subjectError);
        QFETCH(QString, titleError);
        QFETCH(QString, messageError);
        if (!subjectsOffered)
            failRoute(*m_service, QStringLiteral("/tickets/subjects"), 500);
        AccountWindow& window = open(QStringLiteral("/tickets"), 480);
        QTRY_VERIFY(window.find(QStringLiteral("ticketRows")));
        window.click(QStringLiteral("ticketsNewButton"));
        QTRY_VERIFY(window.find(QStringLiteral("newTicketSubmit")));
        // Without subjects there is no drop-down to wait for, so the other branch waits until the
        // request has been made instead.
        if (subjectsOffered)
            QTRY_VERIFY(window.find(QStringLiteral("newTicketSubject")));
        else
            QTRY_COMPARE(window.requests("GET", "/tickets/subjects"), 1);
        if (!subject.isEmpty())
            chooseSubject(subject);
        fillAndSend(title, message);
        const bool passes = subjectError.isEmpty() && titleError.isEmpty() && messageError.isEmpty();
        if (passes) {
            // The trailing slash matters: the list's own location, /tickets, does not match it.
            QTRY_VERIFY(window.router()->location().startsWith(QStringLiteral("/tickets/")));
            const QJsonObject sent = lastRequestBody(*m_service, QStringLiteral("/tickets"), QStringLiteral("POST"));
            QCOMPARE(sent.value("title").toString(), title.trimmed());
            QCOMPARE(sent.value("message").toString(), message.trimmed());
            QCOMPARE(sent.value("subject").toString(), subject);
            return;
        }
        QCOMPARE(window.text(QStringLiteral("newTicketSubjectError")), subjectError);
        QCOMPARE(window.find(QStringLiteral("newTicketTitle"))->property("problem").toString(), titleError);
        QCOMPARE(window.text(QStringLiteral("newTicketMessageError")), messageError);
        QCOMPARE(window.requests("POST", "/tickets"), 0);
        QVERIFY(window.find(QStringLiteral("newTicketSubmit")));
    }

    void aSubjectGivenAtOpeningIsChosenWhileOffered_data()
    {
        QTest::addColumn<bool>("stillOffered");
        QTest::newRow("still offered: sent as it is") << true;
        QTest::newRow("no longer offered: an empty choice that blocks") << false;
    }
    void aSubjectGivenAtOpeningIsChosenWhileOffered()
    {
        QFETCH(bool, stillOffered);
        if (!stillOffered) {
            QJsonObject support = demoSupport();
            support.insert("subjects", QJsonArray{"پرداخت و اشتراک", "سایر"});
            serveFixture(*m_service, QStringLiteral("support"), support);
        }
        // The closed ticket's notice raises its subject, "دانلود", in a new ticket.
        AccountWindow& window = open(QStringLiteral("/tickets/1021"), 480);
        QTRY_VERIFY(window.find(QStringLiteral("closedNoticeNewTicket")));
        window.click(QStringLiteral("closedNoticeNewTicket"));
        QTRY_VERIFY(window.find(QStringLiteral("newTicketSubject")));
        // A subject no longer offered leaves the box empty rather than falling on the first
        // choice, which would send a subject the user never picked.
        QCOMPARE(window.find(QStringLiteral("newTicketSubject"))->property("displayText").toString(),
                 stillOffered ? QStringLiteral("دانلود") : QString());
        fillAndSend(QStringLiteral("باز هم پوشه"), QStringLiteral("هنوز در پوشهٔ قبلی است."));
        if (stillOffered) {
            // The longer prefix is needed since the test starts on /tickets/1021, which /tickets/
            // alone would match before anything was created.
            QTRY_VERIFY(window.router()->location().startsWith(QStringLiteral("/tickets/105")));
            QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/tickets"), QStringLiteral("POST")).value("subject").toString(), QStringLiteral("دانلود"));
            return;
        }
        QTRY_COMPARE(window.text(QStringLiteral("newTicketSubjectError")), QStringLiteral("موضوع را انتخاب کن."));
        QCOMPARE(window.requests("POST", "/tickets"), 0);
        chooseSubject(QStringLiteral("سایر"));
        // The sheet still holds the title and message from the blocked attempt, so the button
        // alone is clicked this time.
        window.click(QStringLiteral("newTicketSubmit"));
        QTRY_VERIFY(window.router()->location().startsWith(QStringLiteral("/tickets/105")));
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/tickets"), QStringLiteral("POST")).value("subject").toString(), QStringLiteral("سایر"));
    }

    void aCreatedTicketOpensItsThread_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("desktop shell") << 1440;
    }
    void aCreatedTicketOpensItsThread()
    {
        QFETCH(int, width);
        AccountWindow& window = open(QStringLiteral("/tickets"), width);
        QTRY_VERIFY(window.find(width >= 1024 ? QStringLiteral("desktopNewTicket") : QStringLiteral("ticketsNewButton")));
        window.click(width >= 1024 ? QStringLiteral("desktopNewTicket") : QStringLiteral("ticketsNewButton"));
        QTRY_VERIFY(window.find(QStringLiteral("newTicketSubject")));
        chooseSubject(QStringLiteral("حساب کاربری"));
        fillAndSend(QStringLiteral("  رمز تازه  "), QStringLiteral("  ایمیل تأیید نمی‌رسد  "));
        // The id follows 1055, the first ticket of the demo list; the reset before each test keeps
        // the number the same for both widths.
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/tickets/1056"));
        QTRY_VERIFY(!window.find(QStringLiteral("newTicketSubmit")));
        // Read inside the thread's screen so that no other page's title is taken for it; the
        // spaces typed around the title are gone.
        QTRY_COMPARE(window.text(QStringLiteral("pageTitle"), window.find(QStringLiteral("ticketDetailScreen"))),
                     QStringLiteral("رمز تازه"));
        // The list behind shows the new ticket.
        QTRY_COMPARE(window.requests("GET", "/tickets"), 2);
    }

    void theDescriptionIsCappedAndCounted()
    {
        AccountWindow& window = open(QStringLiteral("/tickets"), 480);
        QTRY_VERIFY(window.find(QStringLiteral("ticketRows")));
        window.click(QStringLiteral("ticketsNewButton"));
        QQuickItem* message = nullptr;
        QTRY_VERIFY((message = window.find(QStringLiteral("newTicketMessage"))) != nullptr);
        message->setProperty("text", QStringLiteral("پ").repeated(100));
        QVERIFY(!window.find(QStringLiteral("cvLengthCount")));
        // 10000 characters set at once are cut to 4000, and the length is compared without
        // waiting, so the cut has to happen as the text is set.
        message->setProperty("text", QStringLiteral("پ").repeated(10000));
        QCOMPARE(message->property("length").toInt(), 4000);
        QTRY_COMPARE(window.text(QStringLiteral("cvLengthCount")), QStringLiteral("4000/4000"));
    }

    void aRefusedTicketKeepsTheSheet()
    {
        AccountWindow& window = open(QStringLiteral("/tickets"), 480);
        QTRY_VERIFY(window.find(QStringLiteral("ticketRows")));
        window.click(QStringLiteral("ticketsNewButton"));
        QTRY_VERIFY(window.find(QStringLiteral("newTicketSubject")));
        chooseSubject(QStringLiteral("دانلود"));
        // Set this late because the list is read from the same path: failing it earlier would
        // break the page before the sheet could be opened.
        failRoute(*m_service, QStringLiteral("/tickets"), 422,
                  R"({"ok": false, "error": {"code": "rate_limited", "message": "امروز بیش از اندازه تیکت فرستاده‌ای."}})");
        fillAndSend(QStringLiteral("عنوان"), QStringLiteral("توضیح کافی"));
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("امروز بیش از اندازه تیکت فرستاده‌ای."));
        QTRY_VERIFY(!window.find(QStringLiteral("newTicketSubmit"))->property("busy").toBool());
        QCOMPARE(window.find(QStringLiteral("newTicketTitleInput"))->property("text").toString(), QStringLiteral("عنوان"));
        QCOMPARE(window.find(QStringLiteral("newTicketMessage"))->property("text").toString(), QStringLiteral("توضیح کافی"));
        QCOMPARE(window.router()->location(), QStringLiteral("/tickets"));
    }

    void theDesktopViewShowsTheChosenTicketWhileListed()
    {
        AccountWindow& window = open(QStringLiteral("/tickets"), 1440);
        // Nothing chosen: the first ticket.
        QTRY_COMPARE(shownThread(), 1055.0);
        QVERIFY(!window.find(QStringLiteral("pageBack")));
        window.click(rowTitled(QStringLiteral("اشتراک بعد از پرداخت فعال نشد")));
        QTRY_COMPARE(shownThread(), 1037.0);

        // The chosen ticket leaves the list: the first is shown, and the choice is kept.
        QJsonObject support = demoSupport();
        QJsonArray tickets = support.value("tickets").toArray();
        // Index 2, the third of four, is ticket 1037, the one just chosen.
        tickets.removeAt(2);
        support.insert("tickets", tickets);
        serveFixture(*m_service, QStringLiteral("support"), support);
        // Serving another fixture changes nothing in the client by itself; invalidating the
        // provider makes it read the list again.
        window.container().invalidate(ticketsProvider);
        QTRY_COMPARE(rowTitles().size(), 3);
        QTRY_COMPARE(shownThread(), 1055.0);

        // It comes back: so does the choice. (A reset of the service would end the session too.)
        serveFixture(*m_service, QStringLiteral("support"), demoSupport());
        window.container().invalidate(ticketsProvider);
        QTRY_COMPARE(rowTitles().size(), 4);
        // No click led here: the choice of 1037 was remembered while 1055 stood in for it.
        QTRY_COMPARE(shownThread(), 1037.0);
    }

    void aGuestIsAskedToSignInAndNothingIsRequested()
    {
        // Built directly, with false for a user who is not signed in. The override keeps the
        // router from redirecting, so that the guest stays on /tickets and the page's own
        // invitation to sign in can be seen.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/tickets"), QSize(1440, 860), false,
                                                   std::vector<Override>{routerWithoutRedirect()});
        QTRY_VERIFY(m_window->find(QStringLiteral("ticketsGuest")));
        QVERIFY(!m_window->find(QStringLiteral("desktopTickets")));
        QCOMPARE(m_window->requests("GET", "/tickets"), 0);
        QCOMPARE(m_window->requests("GET", "/tickets/subjects"), 0);
        m_window->click(AccountWindow::find(m_window->find(QStringLiteral("ticketsGuest")), QStringLiteral("cvEmptyStateAction")));
        QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/auth"));
    }
};

LIRAFON_TEST_MAIN(TicketsScreenTest)
#include "tst_tickets_screen.moc"
