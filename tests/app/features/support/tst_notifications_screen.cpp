// The notifications page and the bell in the client's root view over the fake service: a tap on
// an unread row marks it at once (the row dims, the bell's count falls) and opens its link, in the
// client or in the browser, or says that a refused link cannot be opened; a read row without a link does nothing; "خواندن همه" only while some
// are unread; a failed mark puts the row back; the bell's count; no bell for a guest; service
// texts shown as they are, markup and all, with no picture fetched from it; and the link of a tapped
// system notification, handed to the deep-link listener.
#include "../account_window.h"
#include "client_harness.h"

#include "core/theme/cv_theme_context.h"
#include "services/push/push_providers.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <cmath>

using namespace lirafon;
using namespace lirafon::test;

// Runs the whole client against a fake service process, with a fake launcher in place of the
// browser. Tests arrange the service first, then open the window and tap. Many hold the service's
// answer back, so that what the client changes by itself can be told apart from what the answer
// changes. Rows are looked up by title again after such changes, since an earlier item may no
// longer be the one on screen.
class NotificationsScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    // The addresses handed to the browser in this test, in order, filled by the launcher set up in
    // init().
    QVariantList m_launched;

    // Waits in a lambda because QTRY_VERIFY returns without a value on failure, which this
    // function cannot do. Helpers such as rowTitled() and bell() read m_window, so they need this
    // call, or a window built by hand, first.
    AccountWindow& open(int width = 1440)
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/notifications"), QSize(width, 900));
        [this] { QTRY_VERIFY(m_window->find(QStringLiteral("notificationRows"))); }();
        return *m_window;
    }
    // Matches the shown title exactly and gives the first such row, or nullptr while there is
    // none. Callers that wait for a row rely on that nullptr.
    QQuickItem* rowTitled(const QString& title)
    {
        for (QQuickItem* row : m_window->findAll(QStringLiteral("notificationRow"))) {
            if (m_window->text(QStringLiteral("notificationTitle"), row) == title)
                return row;
        }
        return nullptr;
    }
    bool looksUnread(QQuickItem* row) { return AccountWindow::find(row, QStringLiteral("notificationUnreadDot")) != nullptr; }
    // Empty when there is no badge, which is how a count of zero reads.
    QString bell() { return m_window->text(QStringLiteral("notificationBellCount")); }
    // A held request still reaches the service and is counted; only its answer waits for
    // release(). Tests can therefore check that it was sent while the client is still without a
    // reply.
    void hold(const QString& path) { m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), path}}); }
    void release(const QString& path) { m_service->control(QStringLiteral("release"), {{QStringLiteral("path"), path}}); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    // The launcher has to be in place before a test builds its window, or a tapped web link would
    // not reach m_launched.
    void init()
    {
        resetService(*m_service);
        m_launched.clear();
        auto launcher = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        // The handler captures this test object, one reason why cleanup() must take it out again.
        launcher->on(QStringLiteral("launchUrl"), [this](const QVariant& arguments) {
            m_launched.append(arguments.toMap().value(QStringLiteral("url")));
            // Tells the client that the launch succeeded, so it has no failure to report.
            return QVariant(true);
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), launcher);
    }
    void cleanup()
    {
        // The window goes first, so the client is no longer running when its launcher is removed.
        m_window.reset();
        // The channel registry is shared by the whole process, so a handler left here would
        // outlive the test that set it.
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), nullptr);
    }

    // The id must be that of the titled notification in the service's data, since the path of the
    // awaited request is built from it. The three rows differ in where the tap leads: a page of
    // the client, the browser, or nowhere.
    void tappingAnUnreadRowMarksItAndOpensItsLink_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("location");   // where the client goes, "" to stay
        QTest::addColumn<QString>("browser");    // what the browser is handed, "" for nothing
        QTest::newRow("a link of the client") << "پاسخ تازه به تیکت شما" << qint64(310) << "/tickets/1037" << "";
        QTest::newRow("a web link") << "جشنوارهٔ پاییزی" << qint64(305) << "/notifications" << "https://lirafon.ir/autumn";
        QTest::newRow("no link") << "پرداخت ناموفق بود" << qint64(308) << "/notifications" << "";
    }
    void tappingAnUnreadRowMarksItAndOpensItsLink()
    {
        QFETCH(QString, title);
        QFETCH(qint64, id);
        QFETCH(QString, location);
        QFETCH(QString, browser);
        AccountWindow& window = open();
        // The service's data has ten unread notifications. Ten is past the cap and reads "۹+";
        // after the tap nine are left and the bell reads "9".
        QTRY_COMPARE(bell(), QStringLiteral("۹+"));
        QQuickItem* row = rowTitled(title);
        QVERIFY(row);
        QVERIFY(looksUnread(row));
        // Held, the service's answer comes after everything the tap changes.
        const QString path = QStringLiteral("/notifications/%1/read").arg(id);
        hold(path);
        window.click(row);
        QTRY_COMPARE(bell(), QStringLiteral("9"));
        // Not polled: once the count has fallen, the client must already have moved, as both
        // belong to the same tap.
        QCOMPARE(window.router()->location(), location);
        // For the web link this waits for the launch. For the other rows the wanted list is empty,
        // which holds at once as long as nothing was launched.
        QTRY_COMPARE(m_launched, browser.isEmpty() ? QVariantList() : QVariantList{browser});
        QTRY_COMPARE(window.requests("POST", path), 1);
        // The first row's tap has led to a ticket, so the page is opened again before its rows are
        // read.
        window.open(QStringLiteral("/notifications"));
        QTRY_VERIFY(rowTitled(title));
        QVERIFY(!looksUnread(rowTitled(title)));
        QCOMPARE(window.text(QStringLiteral("notificationTitle"), rowTitled(title)), title);
        // The answer is still held here, so the lost dot and the normal weight come from the
        // client's own mark and not from the service.
        QCOMPARE(AccountWindow::find(rowTitled(title), QStringLiteral("notificationTitle"))->property("font").value<QFont>().weight(),
                 QFont::Normal);
        release(path);
    }

    // A link the client refuses to follow is said to be so, and nothing is opened.
    void aRefusedLinkIsSaidSo_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("a script") << "javascript:alert(1)";
        QTest::newRow("a local file") << "file:///etc/passwd";
        // The scheme is the client's own, but the kind of target is not one it can open.
        QTest::newRow("a kind the client does not know") << "lirafon://concert/1";
        // The id must be a number as a whole. Reading only the leading digits would turn "12;rm"
        // into post 12 and open it.
        QTest::newRow("an id that is no number") << "lirafon://post/12;rm";
    }
    void aRefusedLinkIsSaidSo()
    {
        QFETCH(QString, link);
        const QString title = QStringLiteral("پیوند عجیب");
        // Added before the window opens, so it is already in the first list the page reads.
        m_service->control(QStringLiteral("notification"), {{QStringLiteral("title"), title}, {QStringLiteral("deeplink"), link}});
        AccountWindow& window = open();
        QQuickItem* row = nullptr;
        // QTRY_VERIFY evaluates its expression again on each try, so the assignment leaves in row
        // the item that was finally found.
        QTRY_VERIFY((row = rowTitled(title)) != nullptr);
        window.click(row);
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("این لینک باز نمی‌شود."));
        QCOMPARE(window.router()->location(), QStringLiteral("/notifications"));
        QVERIFY(m_launched.isEmpty());
    }

    void aReadRowWithoutALinkDoesNothing()
    {
        AccountWindow& window = open();
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = rowTitled(QStringLiteral("به‌روزرسانی برنامه"))) != nullptr);
        QVERIFY(!looksUnread(row));
        window.click(row);
        // A request of the client's own after the tap: by its answer, anything the tap sent has arrived.
        await(window.services->client->get(QStringLiteral("/tickets/subjects")));
        // Nothing marks the moment when a request is not sent, so the count is read only after the
        // later request above has been answered.
        QCOMPARE(window.requests("POST", "/notifications/301/read"), 0);
        QCOMPARE(window.router()->location(), QStringLiteral("/notifications"));
        QVERIFY(m_launched.isEmpty());
        // An unchanged count shows that nothing was marked locally either.
        QCOMPARE(bell(), QStringLiteral("۹+"));
    }

    void markingAllIsOfferedOnlyWhileSomeAreUnread()
    {
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("notificationsMarkAll")));
        // Set before the tap, so that the checks below see only what the client did without an
        // answer.
        hold(QStringLiteral("/notifications/read-all"));
        window.click(QStringLiteral("notificationsMarkAll"));
        // Gone at once, before the service has answered.
        QVERIFY(!window.find(QStringLiteral("notificationsMarkAll")));
        QVERIFY(!window.find(QStringLiteral("notificationUnreadDot")));
        QVERIFY(!window.find(QStringLiteral("notificationBellBadge")));
        // Polled, because the page changes at once while the request may take a moment to reach
        // the service.
        QTRY_COMPARE(window.requests("POST", "/notifications/read-all"), 1);
        release(QStringLiteral("/notifications/read-all"));
        QVERIFY(!window.find(QStringLiteral("notificationsMarkAll")));
    }

    void aFailedMarkPutsTheRowBack()
    {
        // The mark will be refused with a 500. Holding the same route below delays that refusal,
        // which gives the test time to see the row marked before it is put back.
        failRoute(*m_service, QStringLiteral("/notifications/312/read"), 500);
        AccountWindow& window = open();
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = rowTitled(QStringLiteral("آلبوم تازهٔ نگار نیک‌نام منتشر شد"))) != nullptr);
        hold(QStringLiteral("/notifications/312/read"));
        window.click(row);
        // The tap may have followed the row's link away from the page, so the page is opened
        // again.
        window.open(QStringLiteral("/notifications"));
        QTRY_COMPARE(bell(), QStringLiteral("9"));
        QVERIFY(!looksUnread(rowTitled(QStringLiteral("آلبوم تازهٔ نگار نیک‌نام منتشر شد"))));
        QTRY_COMPARE(window.requests("POST", "/notifications/312/read"), 1);
        release(QStringLiteral("/notifications/312/read"));
        // The row is looked up again on each try until the refusal has arrived and the client has
        // undone its mark. The count then goes from nine back to ten, so the bell reads "۹+"
        // again.
        QTRY_VERIFY(looksUnread(rowTitled(QStringLiteral("آلبوم تازهٔ نگار نیک‌نام منتشر شد"))));
        QCOMPARE(bell(), QStringLiteral("۹+"));
        // The failure is not announced: the row and the bell going back are the only signs of it.
        QVERIFY(window.text(QStringLiteral("cvSnackBarText")).isEmpty());
    }

    // Up to nine the number itself is shown, and from ten on the capped text. 9 and 10 are the two
    // sides of that edge, and 250 shows that the text grows no further.
    void theBellCountsTheUnread_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("9") << 9 << "9";
        QTest::newRow("10") << 10 << "۹+";
        QTest::newRow("250") << 250 << "۹+";
        QTest::newRow("none: no badge") << 0 << "";
    }
    void theBellCountsTheUnread()
    {
        QFETCH(int, unread);
        QFETCH(QString, shown);
        // Despite its name, failRoute() serves a successful reply here. The list is empty while
        // unread is, say, 10, so the bell has to take its count from that field and not from the
        // items.
        failRoute(*m_service, QStringLiteral("/notifications"), 200,
                  QStringLiteral(R"({"ok": true, "data": {"items": [], "unread": %1}})").arg(unread).toUtf8());
        // Built by hand because open() goes to the notifications page and waits for its rows,
        // while this test starts from the bell on the home page.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/home"), QSize(480, 860));
        QTRY_VERIFY(m_window->find(QStringLiteral("homeBell")));
        QTRY_COMPARE(bell(), shown);
        if (unread > 0) {
            // A tap on the badge reaches the bell.
            m_window->click(QStringLiteral("notificationBellBadge"));
            QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/notifications"));
        }
    }

    void aGuestHasNoBellAndIsInvitedToSignIn()
    {
        // Built without a signed-in account. The router override lets the guest reach the
        // notifications page, where the invitation is then looked for.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/home"), QSize(480, 860), false,
                                                   std::vector<Override>{routerWithoutRedirect()});
        QTRY_VERIFY(m_window->find(QStringLiteral("homeAppBar")));
        QVERIFY(!m_window->find(QStringLiteral("notificationBellButton")));
        m_window->open(QStringLiteral("/notifications"));
        QTRY_VERIFY(m_window->find(QStringLiteral("notificationsGuest")));
        QVERIFY(!m_window->find(QStringLiteral("notificationsMarkAll")));
        // Neither the home page nor the notifications page may ask for a guest's notifications, as
        // there is no account to read them for.
        QCOMPARE(m_window->requests("GET", "/notifications"), 0);
    }

    void aTappedSystemNotificationsLinkReachesTheRouter()
    {
        AccountWindow& window = open();
        // Read from the window's own container, so it is the same service the client listens to.
        // Emitting its signal takes the place of a tap on a real system notification.
        const auto push = window.container().read(pushServiceProvider);
        // The link names a ticket by the client's scheme, and the router turns it into the path
        // /tickets/1042.
        emit push->taps(QStringLiteral("lirafon://ticket/1042"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/tickets/1042"));
        // Only links of the client's scheme or the service's site are followed from outside.
        emit push->taps(QStringLiteral("/devices"));
        // A refused link changes nothing that could be awaited, so the window gets time to act
        // before the location is seen to be unchanged.
        window.settle();
        QCOMPARE(window.router()->location(), QStringLiteral("/tickets/1042"));
    }

    void serviceTextsShowAsTheyAre()
    {
        const QString title = QStringLiteral("<b>x</b><img src=\"/media/art/from-title.png\">");
        const QString message = QStringLiteral("<i>پیام</i> &amp; <a href=\"https://example.com\">پیوند</a>");
        m_service->control(QStringLiteral("notification"), {{QStringLiteral("title"), title}, {QStringLiteral("message"), message}});
        AccountWindow& window = open();
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = rowTitled(title)) != nullptr);
        QQuickItem* shownTitle = AccountWindow::find(row, QStringLiteral("notificationTitle"));
        // The text property holds the raw string whichever way it is drawn, so matching the title
        // would not show that the tags stay unread. Only the plain text format proves that the
        // markup is not rendered.
        QCOMPARE(shownTitle->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(window.text(QStringLiteral("notificationMessage"), row), message);
        QCOMPARE(AccountWindow::find(row, QStringLiteral("notificationMessage"))->property("textFormat").toInt(), int(Qt::PlainText));
        // A general notice: the bell in the secondary colour.
        QCOMPARE(window.text(QStringLiteral("notificationKindIcon"), row), QStringLiteral("notifications_none"));
        window.settle();
        // The service's record of the pictures asked for. The file name appears only in the
        // title's markup, so finding it here would mean that the title had been rendered as rich
        // text.
        const QJsonArray media = m_service->control(QStringLiteral("media-requests")).toArray();
        for (const QJsonValue& path : media)
            QVERIFY2(!path.toString().contains(QStringLiteral("from-title")), qPrintable(path.toString()));
    }

    // A warning's icon stands out from the page, in the dark theme too.
    void aWarningsIconStandsOutFromThePage()
    {
        const QString warning = QStringLiteral("هشدار فضای ذخیره");
        m_service->control(QStringLiteral("notification"), {{QStringLiteral("title"), warning}, {QStringLiteral("type"), QStringLiteral("warning")}});
        open();
        QQuickItem* warningRow = nullptr;
        QTRY_VERIFY((warningRow = rowTitled(warning)) != nullptr);
        QQuickItem* icon = AccountWindow::find(warningRow, QStringLiteral("notificationKindIcon"));
        QCOMPARE(icon->property("name").toString(), QStringLiteral("warning_amber"));
        // The relative luminance of WCAG: each channel is made linear and then weighted by how
        // bright it looks. The weights add up to 1, so black gives 0 and white gives 1.
        const auto luminance = [](const QColor& colour) {
            const auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
        };
        const double iconLight = luminance(icon->property("color").value<QColor>());
        // The client's own theme here is the dark one, where the deep tertiary colour is lost.
        QVERIFY(CvThemeContext::instance().palette().isDark);
        const double pageLight = luminance(CvThemeContext::instance().palette().background);
        // The contrast ratio, lighter over darker, so the order of the two does not matter. WCAG
        // asks at least 3 for graphics. With a page of 0.01, an icon of 0.30 gives 0.35 / 0.06,
        // about 5.8, and passes, while one of 0.08 gives about 2.2 and fails. The message names
        // the icon's colour.
        QVERIFY2((std::max(iconLight, pageLight) + 0.05) / (std::min(iconLight, pageLight) + 0.05) >= 3.0,
                 qPrintable(icon->property("color").value<QColor>().name()));
    }
};

LIRAFON_TEST_MAIN(NotificationsScreenTest)
#include "tst_notifications_screen.moc"
