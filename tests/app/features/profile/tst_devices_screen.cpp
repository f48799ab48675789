// The devices page in the client's root view over the fake service: how long ago a device was
// last seen, at the injected clock; the active devices counted and listed; names by platform in
// the row, the question and the message; signing another device out (it leaves the list once the
// service is asked again), this device (refused: still signed in; accepted: a guest at home), and
// all of them (refused: the service's message and still signed in; accepted: a guest at home).
#include "../account_window.h"
#include "client_harness.h"
#include "manual_clock.h"

#include "core/state/clock_provider.h"
#include "features/profile/devices_screen_state.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

const QDateTime kNow(QDate(2025, 3, 21), QTime(10, 0), Qt::UTC);

// Counts back from the fixed present: ago(90) is 2025-03-21T09:58:30Z, and a negative argument
// gives a time still to come.
QString ago(qint64 seconds)
{
    return kNow.addSecs(-seconds).toString(Qt::ISODate);
}

} // namespace

// One service for the class and one window per test. A test that needs its own devices or a
// refusal sets the route before open(), since the page asks for its list as it opens.
class DevicesScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // The default switches off the router's redirect. A list passed in replaces that default
    // instead of adding to it, so the caller has to name routerWithoutRedirect() again, as the
    // clock test does.
    AccountWindow& open(std::vector<Override> extra = {routerWithoutRedirect()})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/devices"), QSize(800, 860), true, std::move(extra));
        return *m_window;
    }
    // failRoute() with status 200 serves here to give the route a fixed reply. With `current` left
    // empty, none of the device ids these tests serve matches it.
    void serveDevices(const QJsonArray& devices, const QString& current = {})
    {
        const QJsonObject reply{{"ok", true}, {"data", QJsonObject{{"devices", devices}, {"current", current}}}};
        failRoute(*m_service, QStringLiteral("/devices"), 200, QJsonDocument(reply).toJson());
    }
    // Keeps the order in which findAll() gives the names, so comparing the lists checks order as
    // well as content.
    QStringList shownNames()
    {
        QStringList names;
        for (QQuickItem* name : m_window->findAll(QStringLiteral("deviceName")))
            names.append(name->property("text").toString());
        return names;
    }
    // Gives nullptr while no tile has that name, which lets signOut() retry until the list has
    // loaded. Of two tiles with one name the first is taken.
    QQuickItem* tileNamed(const QString& name)
    {
        for (QQuickItem* tile : m_window->findAll(QStringLiteral("deviceTile"))) {
            if (m_window->text(QStringLiteral("deviceName"), tile) == name)
                return tile;
        }
        return nullptr;
    }
    // Presses the button on the named tile and no more: the question it raises is left for the
    // caller to read and answer. The button is looked up within the tile because the tiles share
    // its object name.
    void signOut(const QString& name)
    {
        QQuickItem* tile = nullptr;
        QTRY_VERIFY((tile = tileNamed(name)) != nullptr);
        m_window->click(AccountWindow::find(tile, QStringLiteral("deviceLogout")));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    void tellsHowLongAgo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Ages are cut down to whole units, not rounded: 90 s is 1.5 minutes and shows 1, while 59
        // s is not yet a minute and shows as just now.
        QTest::newRow("90 seconds") << ago(90) << "1 دقیقه پیش";
        QTest::newRow("59 seconds") << ago(59) << "همین حالا";
        QTest::newRow("3 hours") << ago(3 * 3600) << "3 ساعت پیش";
        QTest::newRow("23 hours 59 minutes") << ago(24 * 3600 - 60) << "23 ساعت پیش";
        QTest::newRow("29 days") << ago(29 * 86400) << "29 روز پیش";
        QTest::newRow("30 days") << ago(30 * 86400) << "1 ماه پیش";
        // A month counts as 30 days: 45 / 30 = 1.5 shows 1, and the 365 / 30 = 12.2 of the next
        // row shows 12, still in months and not as a year.
        QTest::newRow("45 days") << ago(45 * 86400) << "1 ماه پیش";
        QTest::newRow("a year") << ago(365 * 86400) << "12 ماه پیش";
        QTest::newRow("in the future") << ago(-3600) << "همین حالا";
        // 13:00 at +03:30 is 09:30 UTC, 30 minutes before the fixed 10:00; ignoring the offset
        // would put it three hours ahead.
        QTest::newRow("with an offset") << QStringLiteral("2025-03-21T13:00:00+03:30") << "30 دقیقه پیش";
        // The fraction counts: 09:58:00.250 is 119.75 s ago, so 1 minute. Dropping it would make
        // 120 s and show 2.
        QTest::newRow("with milliseconds") << QStringLiteral("2025-03-21T09:58:00.250Z") << "1 دقیقه پیش";
        QTest::newRow("not a date: as it stands") << QStringLiteral("دیروز") << "دیروز";
    }
    void tellsHowLongAgo()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(DevicesScreenState::timeAgo(text, kNow), shown);
    }

    void listsTheActiveDevicesAtTheInjectedClock()
    {
        // Two of the three are active, and the note has to count those. The one without a name is
        // shown by its platform, and without a version or a last activity its details stay empty.
        serveDevices({QJsonObject{{"device_id", "a"}, {"platform", "android"}, {"device_name", "Galaxy"}, {"app_version", "2.4.1"},
                                  {"active", true}, {"last_seen", ago(90)}},
                      QJsonObject{{"device_id", "b"}, {"platform", "ios"}, {"active", false}, {"last_seen", ago(60)}},
                      QJsonObject{{"device_id", "c"}, {"platform", "web"}, {"active", true}}});
        // The page reads this clock instead of the system's, so the 90 s of ago(90) are still 90
        // when the row is drawn.
        auto clock = std::make_shared<ManualClock>(kNow);
        AccountWindow& window = open({routerWithoutRedirect(), clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock))});
        QTRY_COMPARE(shownNames(), (QStringList{"Galaxy", "مرورگر"}));
        QCOMPARE(window.text(QStringLiteral("devicesNote")),
                 QStringLiteral("با این حساب روی 2 دستگاه وارد شده‌ای. اگر دستگاهی را نمی‌شناسی، از همه خارج شو و رمزت را عوض کن."));
        QCOMPARE(window.text(QStringLiteral("deviceDetails"), tileNamed("Galaxy")), QStringLiteral("نسخهٔ 2.4.1 • آخرین فعالیت: 1 دقیقه پیش"));
        QCOMPARE(window.text(QStringLiteral("deviceDetails"), tileNamed("مرورگر")), QString());
        QVERIFY(window.find(QStringLiteral("devicesLogoutAll")));
    }

    void withoutActiveDevicesThereIsNoSignOutOfAll()
    {
        serveDevices({QJsonObject{{"device_id", "b"}, {"platform", "ios"}, {"active", false}}});
        AccountWindow& window = open();
        // Waiting for the empty state first means that the list has been read; a page still
        // loading might have no tiles or button either.
        QTRY_VERIFY(window.find(QStringLiteral("devicesNone")));
        QCOMPARE(window.text(QStringLiteral("cvEmptyStateTitle")), QStringLiteral("دستگاه فعالی نیست"));
        QVERIFY(!window.find(QStringLiteral("devicesLogoutAll")));
        QVERIFY(!window.find(QStringLiteral("deviceTile")));
    }

    void anUnnamedDeviceIsNamedByItsPlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("windows") << "windows" << "ویندوز" << "desktop_windows";
        QTest::newRow("macos") << "macos" << "مک" << "laptop_mac";
        QTest::newRow("linux") << "linux" << "لینوکس" << "computer";
        QTest::newRow("an unknown platform") << "tizen" << "دستگاه ناشناس" << "devices_other";
        // Platform names are compared with their case: "Windows" is not "windows" and falls to the
        // unknown device.
        QTest::newRow("a platform in capitals is unknown") << "Windows" << "دستگاه ناشناس" << "devices_other";
    }
    void anUnnamedDeviceIsNamedByItsPlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        serveDevices({QJsonObject{{"device_id", "x"}, {"platform", platform}, {"active", true}}});
        AccountWindow& window = open();
        QTRY_COMPARE(shownNames(), QStringList{name});
        QCOMPARE(DevicesScreenState::platformIcon(platform), icon);
        signOut(name);
        // The invisible U+2068 and U+2069 around the name are part of the expected text; without
        // them the comparison fails though both look alike.
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("«\u2068%1\u2069» از حساب خارج می‌شود. دفعهٔ بعد که باز شود، باید دوباره وارد شود.").arg(name));
        window.answerDialog(false);
    }

    void anotherDeviceSignedOutLeavesTheList()
    {
        AccountWindow& window = open();
        // The demo's devices: this one, an unnamed windows one, an android, an inactive iPhone and
        // one of an unknown platform.
        QTRY_COMPARE(shownNames(), (QStringList{kThisDeviceName, "ویندوز", "Galaxy S23", "دستگاه ناشناس"}));
        QVERIFY(window.find(QStringLiteral("deviceCurrent"), true));
        QCOMPARE(window.findAll(QStringLiteral("deviceCurrent")).size(), 1);
        signOut(QStringLiteral("ویندوز"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("«\u2068ویندوز\u2069» از حساب خارج می‌شود. دفعهٔ بعد که باز شود، باید دوباره وارد شود."));
        window.answerDialog(true);
        QTRY_COMPARE(shownNames(), (QStringList{kThisDeviceName, "Galaxy S23", "دستگاه ناشناس"}));
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("«\u2068ویندوز\u2069» خارج شد."));
        // One read at opening and one after the sign-out.
        QCOMPARE(window.requests("GET", "/devices"), 2);
        // The request names the device by its id, not by the shown name, which several devices
        // could share.
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/auth/logout")).value("device_id").toString(),
                 QStringLiteral("dev-win-7f3a"));
        QVERIFY(window.auth().isSignedIn());
    }

    void declinedNothingIsSent()
    {
        AccountWindow& window = open();
        signOut(QStringLiteral("Galaxy S23"));
        // The Latin name is isolated in the Persian sentence, which stays right to left.
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("«\u2068Galaxy S23\u2069» از حساب خارج می‌شود. دفعهٔ بعد که باز شود، باید دوباره وارد شود."));
        window.answerDialog(false);
        // The first question has to be gone before the next button is pressed, or its title could
        // be read in place of the new one.
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        window.click(QStringLiteral("devicesLogoutAll"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("خروج از همهٔ دستگاه‌ها"));
        window.answerDialog(false);
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        QCOMPARE(window.requests("POST", "/auth/logout"), 0);
        QCOMPARE(window.requests("POST", "/auth/logout-all"), 0);
    }

    void thisDeviceRefusedKeepsTheSignIn()
    {
        // The refusal carries a message of its own, and that text is what the snack bar has to
        // show, in place of a general one for the status.
        failRoute(*m_service, QStringLiteral("/auth/logout"), 403,
                  R"({"ok": false, "error": {"code": "forbidden", "message": "این دستگاه را نمی‌شود خارج کرد."}})");
        AccountWindow& window = open();
        signOut(kThisDeviceName);
        // This device gets a different question, without its name, since the session in use is the
        // one that ends.
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("این همان دستگاهی است که الان روی آن هستی؛ بعد از خروج باید دوباره وارد شوی."));
        window.answerDialog(true);
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("این دستگاه را نمی‌شود خارج کرد."));
        QVERIFY(window.auth().isSignedIn());
        QVERIFY(window.services->tokens->hasSession());
        QCOMPARE(window.router()->location(), QStringLiteral("/devices"));
    }

    void thisDeviceAcceptedLeavesAGuestAtHome()
    {
        AccountWindow& window = open();
        signOut(kThisDeviceName);
        window.answerDialog(true);
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/home"));
        QCOMPARE(window.auth().status, AuthStatus::Guest);
        QVERIFY(!window.services->tokens->hasSession());
    }

    void everyDeviceRefusedShowsTheServicesMessage()
    {
        failRoute(*m_service, QStringLiteral("/auth/logout-all"), 500);
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("devicesLogoutAll")));
        window.click(QStringLiteral("devicesLogoutAll"));
        window.answerDialog(true);
        QTRY_COMPARE(window.text(QStringLiteral("cvSnackBarText")), QStringLiteral("خطای سرور"));
        QVERIFY(window.auth().isSignedIn());
        QVERIFY(window.services->tokens->hasSession());
        QCOMPARE(window.router()->location(), QStringLiteral("/devices"));
        // A refused sign-out of all does not fall back on signing devices out one by one.
        QCOMPARE(window.requests("POST", "/auth/logout"), 0);
    }

    void everyDeviceAcceptedLeavesAGuestAtHome()
    {
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("devicesLogoutAll")));
        window.click(QStringLiteral("devicesLogoutAll"));
        window.answerDialog(true);
        // With the redirect switched off by open() the guest stays at /home; in
        // tst_devices_keychain.cpp, where the window is opened without that override, the same
        // sign-out ends at /auth.
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/home"));
        QCOMPARE(window.auth().status, AuthStatus::Guest);
        QCOMPARE(window.requests("POST", "/auth/logout-all"), 1);
    }

    void aFailedReadOffersARetry()
    {
        failRoute(*m_service, QStringLiteral("/devices"), 500);
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("devicesError")));
        // The route has to answer again before the retry, which otherwise would get the same
        // failure.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/devices")}});
        window.click(AccountWindow::find(window.find(QStringLiteral("devicesError")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window.find(QStringLiteral("devicesList")));
    }
};

LIRAFON_TEST_MAIN(DevicesScreenTest)
#include "tst_devices_screen.moc"
