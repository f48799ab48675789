// The profile page in the client's root view over the fake service: its rows by the notifications
// and tickets features, the phone or else the e-mail under the name, the unread count on the
// notifications row, signing out only once confirmed and then going home with the listener's
// last track and resume point forgotten, pulling to read the user and the notifications again,
// and the invitation a guest sees.
#include "settings_window.h"
#include "client_harness.h"

#include "core/storage/preference_store.h"

using namespace lirafon;
using namespace lirafon::test;

// Each test arranges what the fake service will answer, opens the client at /profile and reads the
// page's items by object name. Configuration and user fixtures are served before open(), except
// where a later change is the point of the test. Besides the visible rows, the tests count the
// requests the service received, which shows whether something was read again or not sent at all.
// One service process serves the whole run, while the window is new for each data row.
class ProfileScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // Waits for the signed-in page's list, so the guest test builds its window itself. The lambda
    // is there because QTRY_VERIFY returns without a value on failure.
    AccountWindow& open(QSize size = {480, 860}, std::vector<Override> extra = {})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/profile"), size, true, std::move(extra));
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("profileList"))); }();
        return *m_window;
    }

    // Changes two flags and keeps the rest of the demo configuration. QJsonObject holds values, so
    // the edited features object has to be put back into config or the change would be lost.
    void serveFeatures(bool notifications, bool tickets)
    {
        QJsonObject config = demoFixture(QStringLiteral("app_config"));
        QJsonObject features = config.value(QStringLiteral("features")).toObject();
        features.insert(QStringLiteral("notifications"), notifications);
        features.insert(QStringLiteral("tickets"), tickets);
        config.insert(QStringLiteral("features"), features);
        serveFixture(*m_service, QStringLiteral("app_config"), config);
    }

    // Fields that are not named in changes keep the demo user's values; the name checked in
    // showsThePhoneElseTheEmail relies on this.
    void serveUser(const QJsonObject& changes) { serveDemoUser(*m_service, changes); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    void rowsFollowTheFeatures_data()
    {
        QTest::addColumn<bool>("notifications");
        QTest::addColumn<bool>("tickets");
        QTest::newRow("both on") << true << true;
        QTest::newRow("notifications only") << true << false;
        QTest::newRow("tickets only") << false << true;
        QTest::newRow("both off") << false << false;
    }
    void rowsFollowTheFeatures()
    {
        QFETCH(bool, notifications);
        QFETCH(bool, tickets);
        serveFeatures(notifications, tickets);
        AccountWindow& window = open();
        // Polled because the configuration may arrive after the list is shown. Both flags come in
        // the same configuration, so the tickets row is then read without waiting.
        QTRY_COMPARE(bool(window.find(QStringLiteral("profileNotifications"))), notifications);
        QCOMPARE(bool(window.find(QStringLiteral("profileTickets"))), tickets);
        QStringList titles;
        for (QQuickItem* title : window.findAll(QStringLiteral("profileTileTitle")))
            titles.append(title->property("text").toString());
        // Built in the order of the page, since the comparison covers order as well as presence:
        // five titles with both features on, three with both off.
        QStringList expected{QStringLiteral("ویرایش پروفایل")};
        if (notifications)
            expected.append(QStringLiteral("اعلان‌ها"));
        if (tickets)
            expected.append(QStringLiteral("پشتیبانی و تیکت‌ها"));
        expected << QStringLiteral("دستگاه‌های فعال") << QStringLiteral("خروج از حساب");
        QCOMPARE(titles, expected);
    }

    void showsThePhoneElseTheEmail_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a phone") << "09121234567" << "sara@lirafon.ir" << "09121234567";
        QTest::newRow("no phone, an e-mail") << "" << "sara@lirafon.ir" << "sara@lirafon.ir";
        QTest::newRow("neither: an empty line") << "" << "" << "";
    }
    void showsThePhoneElseTheEmail()
    {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, shown);
        // The description has three lines and the avatar is empty, so that the cut to two lines
        // and the initials can be checked below.
        serveUser({{"phone", phone}, {"email", email}, {"description", "خط یک\nخط دو\nخط سه"}, {"avatar", ""}});
        AccountWindow& window = open();
        QTRY_COMPARE(window.text(QStringLiteral("profileContact")), shown);
        QQuickItem* contact = window.find(QStringLiteral("profileContact"));
        // Holds for the row with neither phone nor e-mail too: the line keeps its height when its
        // text is empty.
        QVERIFY(contact->height() > 0);
        QCOMPARE(window.text(QStringLiteral("profileName")), QStringLiteral("سارا رحیمی"));
        // The first letters of the two parts of the name, سارا and رحیمی.
        QCOMPARE(window.text(QStringLiteral("profileAvatarInitials")), QStringLiteral("سر"));
        QQuickItem* description = window.find(QStringLiteral("profileDescription"));
        QCOMPARE(description->property("lineCount").toInt(), 2);
        QVERIFY(description->property("truncated").toBool());
    }

    // The cap starts above 99: 99 is shown as it is and 150 becomes +۹۹. With nothing unread the
    // badge text is expected to be empty.
    void theNotificationsRowCountsTheUnread_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::newRow("5") << 5 << "5";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("150") << 150 << "+۹۹";
        QTest::newRow("none: no badge") << 0 << "";
    }
    void theNotificationsRowCountsTheUnread()
    {
        QFETCH(int, unread);
        QFETCH(QString, badge);
        // Despite its name, failRoute is used here with status 200 to fix the reply. The items are
        // empty while unread is set, so the badge can only follow the unread field, not the length
        // of the list.
        failRoute(*m_service, QStringLiteral("/notifications"), 200,
                  QStringLiteral(R"({"ok": true, "data": {"items": [], "unread": %1}})").arg(unread).toUtf8());
        AccountWindow& window = open();
        QQuickItem* row = window.find(QStringLiteral("profileNotifications"));
        QVERIFY(row);
        QTRY_COMPARE(window.text(QStringLiteral("cvCountBadgeText"), row), badge);
        // There may be no badge, as with a count of 0. One that is there must be at least 20 wide,
        // even for a single digit.
        if (QQuickItem* shownBadge = AccountWindow::find(row, QStringLiteral("cvCountBadge")))
            QVERIFY(shownBadge->width() >= 20);
    }

    void signingOutAsksFirstThenGoesHome()
    {
        AccountWindow& window = open({480, 860}, {routerWithoutRedirect()});
        window.click(QStringLiteral("profileLogout"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("خروج از حساب"));
        window.answerDialog(false);
        // The dialog has to be gone before the checks, so that they see the state after the
        // answer, and before the second click on the row further down.
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        QVERIFY(window.auth().isSignedIn());
        QCOMPARE(window.router()->location(), QStringLiteral("/profile"));
        QCOMPARE(window.requests("POST", "/auth/logout"), 0);

        // The listener's last track and resume point are theirs: the next account must not find them.
        PreferenceStore& preferences = *window.services->preferences;
        // The order matters below: the first two keys are written as strings and the third as an
        // integer.
        const QStringList listening{QStringLiteral("cv_last_track"), QStringLiteral("cv_resume_track"), QStringLiteral("cv_resume_ms")};
        preferences.setString(listening[0], QStringLiteral(R"({"post_id":1520,"title":"x"})"));
        preferences.setString(listening[1], QStringLiteral("1520:0"));
        preferences.setInt(listening[2], 61000);
        window.click(QStringLiteral("profileLogout"));
        window.answerDialog(true);
        // The only wait after confirming: status, request count, tokens and preferences are read
        // at once, so they must be settled by the time the location is /home.
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/home"));
        QCOMPARE(window.auth().status, AuthStatus::Guest);
        // One request over both attempts, as the cancelled one sent none.
        QCOMPARE(window.requests("POST", "/auth/logout"), 1);
        QVERIFY(!window.services->tokens->hasSession());
        for (const QString& key : listening)
            QVERIFY2(!preferences.containsKey(key), qPrintable(key));
    }

    void pullingReadsTheUserAndTheNotificationsAgain()
    {
        AccountWindow& window = open();
        // Waits for the first read, so that the count of 2 at the end can only come from the pull.
        QTRY_COMPARE(window.requests("GET", "/notifications"), 1);
        // Taken as a starting value because the number of reads made while the client starts is
        // not what is tested here; the pull must add exactly one.
        const int users = window.requests("GET", "/auth/me");
        // Changed after the page has loaded, so the new name can appear only through another read
        // of the user.
        serveUser({{"display_name", "سارا تازه"}});
        window.pull(window.find(QStringLiteral("profileList")));
        QTRY_COMPARE(window.text(QStringLiteral("profileName")), QStringLiteral("سارا تازه"));
        QCOMPARE(window.requests("GET", "/auth/me"), users + 1);
        // Polled separately, since the two reads need not finish together.
        QTRY_COMPARE(window.requests("GET", "/notifications"), 2);
    }

    void aGuestIsInvitedToSignIn()
    {
        // The false takes the place of the true that open() passes, and gives a window without a
        // signed-in user.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/profile"), QSize(800, 860), false,
                                                   std::vector<Override>{routerWithoutRedirect()});
        AccountWindow& window = *m_window;
        QTRY_VERIFY(window.find(QStringLiteral("profileGuest")));
        QVERIFY(!window.find(QStringLiteral("profileSettings")));
        QCOMPARE(window.text(QStringLiteral("cvEmptyStateTitle")), QStringLiteral("هنوز وارد نشده‌ای"));
        window.click(QStringLiteral("cvEmptyStateAction"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/auth"));
        // Checked last, after the page has been shown and left, so a notifications read made at
        // any point before that would be counted.
        QCOMPARE(window.requests("GET", "/notifications"), 0);
    }
};

// The moc include has to stay below the class, whose Q_OBJECT code it supplies.
LIRAFON_TEST_MAIN(ProfileScreenTest)
#include "tst_profile_screen.moc"
