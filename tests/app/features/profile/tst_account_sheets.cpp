// The password and account-deletion sheets, opened from the settings' account group in the
// client's root view over the fake service: the password checks, one request per tap, a refusal
// that keeps the sheet as typed, its message drawn above the sheet, and a change that closes it; the deletion's tick and password, its
// refusal that keeps everything, and the deletion that signs this client out and leaves nothing
// of the listener behind.
#include "settings_window.h"

#include "core/storage/preference_store.h"
#include "providers/auth_controller.h"
#include "providers/taste_picker_done.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The password the fake service accepts for the demo user; the refusal tests type another one.
const QString kPassword = QStringLiteral("Lirafon1403!");

} // namespace

// Qt Test runs the private slots as tests, apart from the set-up and clean-up slots and those
// ending in _data, so the helpers stay in the plain private section. One service process serves
// the whole class, while each test and each data row gets its own window.
class AccountSheetsTest : public QObject {
    Q_OBJECT

private:
    // Windows are built on *m_service, so it has to exist before them and outlast them; declared
    // first, it is also destroyed last.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // Opens the account page, taps the tile and waits until its sheet stands open. The returned
    // reference points into m_window and is good until the next call or cleanup().
    AccountWindow& openSheet(const QString& tile, const QString& sheet)
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/settings/account"), QSize(480, 1000));
        // QTRY_VERIFY leaves its function with a bare return, which would not compile where a
        // reference is returned, hence the lambda. A failed wait ends only the lambda: the test is
        // marked failed, yet the caller goes on.
        [&] {
            QQuickItem* row = nullptr;
            QTRY_VERIFY((row = m_window->find(tile)) != nullptr);
            m_window->click(row);
            QTRY_VERIFY(sheetOpen(*m_window, sheet));
        }();
        return *m_window;
    }
    QQuickItem* field(const QString& name) { return m_window->find(name); }
    // Sets the property directly instead of sending keys, so the field gets exactly this text,
    // spaces included. The sheet must be open already, as the item found is used at once.
    void fill(const QString& name, const QString& text) { field(name)->setProperty("text", text); }
    QString problem(const QString& name) { return field(name)->property("problem").toString(); }
    QQuickItem* submitButton(const QString& name) { return m_window->find(name); }
    bool buttonEnabled(const QString& name) { return submitButton(name)->property("active").toBool(); }
    QString snackBar() { return m_window->text(QStringLiteral("cvSnackBarText")); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    // Runs before each test and each data row. The tests compare whole request counts, not
    // differences, so nothing may be left counted from the test before.
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    void thePasswordsAreChecked_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QStringList>("problems");
        // Problems are listed as current, new, repeated, an empty string meaning no message. With
        // everything empty the repeated field has none, because it equals the new one.
        QTest::newRow("all empty") << "" << "" << "" << QStringList{"رمز فعلی را وارد کن.", "حداقل ۶ کاراکتر.", ""};
        QTest::newRow("five letters") << kPassword << "abcde" << "abcde" << QStringList{"", "حداقل ۶ کاراکتر.", ""};
        // The repeat has seven characters against six, so a comparison of trimmed texts would take
        // them for equal.
        QTest::newRow("a trailing space") << kPassword << "abcdef" << "abcdef " << QStringList{"", "", "با رمز جدید یکی نیست."};
        QTest::newRow("six letters pass") << kPassword << "abcdef" << "abcdef" << QStringList{"", "", ""};
        // One space counts as a current password and six spaces as six characters, so the request
        // goes out.
        QTest::newRow("spaces are not trimmed") << " " << "      " << "      " << QStringList{"", "", ""};
    }
    void thePasswordsAreChecked()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, repeated);
        QFETCH(QStringList, problems);
        AccountWindow& window = openSheet(QStringLiteral("changePasswordTile"), QStringLiteral("changePasswordSheet"));
        fill(QStringLiteral("currentPassword"), current);
        fill(QStringLiteral("newPassword"), next);
        fill(QStringLiteral("repeatPassword"), repeated);
        window.click(QStringLiteral("changePasswordSubmit"));
        // The inner parentheses keep the commas of the braces from splitting the macro's
        // arguments. In a valid row the three problems are empty from the start, so there it is
        // the request count below that shows the check has passed.
        QTRY_COMPARE((QStringList{problem("currentPassword"), problem("newPassword"), problem("repeatPassword")}), problems);
        const bool valid = problems == QStringList{"", "", ""};
        QTRY_COMPARE(window.requests("POST", "/me/password"), valid ? 1 : 0);
    }

    void oneTapSendsOneRequestAndTheChangeClosesTheSheet()
    {
        // Holding the answer before the tap keeps the request under way long enough to see the
        // busy button and tap again.
        m_service->control(QStringLiteral("hold"), {{"path", "/me/password"}});
        AccountWindow& window = openSheet(QStringLiteral("changePasswordTile"), QStringLiteral("changePasswordSheet"));
        fill(QStringLiteral("currentPassword"), kPassword);
        fill(QStringLiteral("newPassword"), QStringLiteral("another-one"));
        fill(QStringLiteral("repeatPassword"), QStringLiteral("another-one"));
        window.click(QStringLiteral("changePasswordSubmit"));
        QTRY_COMPARE(submitButton(QStringLiteral("changePasswordSubmit"))->property("busy").toBool(), true);
        window.click(QStringLiteral("changePasswordSubmit"));
        window.click(QStringLiteral("changePasswordSubmit"));
        QTRY_COMPARE(window.requests("POST", "/me/password"), 1);
        // The whole body is compared: the repeated password is checked in the sheet and not sent.
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/me/password")),
                 (QJsonObject{{"current_password", kPassword}, {"new_password", "another-one"}}));
        m_service->control(QStringLiteral("release"), {{"path", "/me/password"}});
        QTRY_VERIFY(!sheetOpen(window, QStringLiteral("changePasswordSheet")));
        QTRY_COMPARE(snackBar(), QStringLiteral("رمز عبور عوض شد."));
        // Counted again after the release, in case the extra taps had been kept and sent once the
        // first answer came.
        QCOMPARE(window.requests("POST", "/me/password"), 1);
        QVERIFY(window.auth().isSignedIn());
    }

    void aRefusalKeepsTheSheetAsTyped()
    {
        AccountWindow& window = openSheet(QStringLiteral("changePasswordTile"), QStringLiteral("changePasswordSheet"));
        fill(QStringLiteral("currentPassword"), QStringLiteral("not-it"));
        fill(QStringLiteral("newPassword"), QStringLiteral("another-one"));
        fill(QStringLiteral("repeatPassword"), QStringLiteral("another-one"));
        window.click(QStringLiteral("changePasswordSubmit"));
        QTRY_COMPARE(snackBar(), QStringLiteral("رمز عبور فعلی درست نیست."));
        QVERIFY(sheetOpen(window, QStringLiteral("changePasswordSheet")));
        // The message is drawn over the sheet: its own colour shows inside its edge.
        QQuickItem* bar = window.find(QStringLiteral("cvSnackBar"));
        // While the bar fades in, its colour is mixed with what lies beneath, so the pixel can be
        // relied on to match only at full opacity.
        QTRY_COMPARE(bar->opacity(), 1.0);
        const QPoint inside = bar->mapToScene(QPointF(6, bar->height() / 2)).toPoint();
        QTRY_COMPARE(window.window->view().grabWindow().pixelColor(inside), bar->property("color").value<QColor>());
        QCOMPARE(field(QStringLiteral("currentPassword"))->property("text").toString(), QStringLiteral("not-it"));
        QCOMPARE(field(QStringLiteral("repeatPassword"))->property("text").toString(), QStringLiteral("another-one"));
        QTRY_VERIFY(buttonEnabled(QStringLiteral("changePasswordSubmit")));
    }

    void deletionWaitsForTheTickAndThePassword()
    {
        AccountWindow& window = openSheet(QStringLiteral("deleteAccountTile"), QStringLiteral("deleteAccountSheet"));
        QVERIFY(!buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        // The box stands at the start of its row (the right), beside its text, not in the middle.
        QQuickItem* row = window.find(QStringLiteral("deleteAcknowledged"));
        QQuickItem* box = window.find(QStringLiteral("cvCheckBoxBox"));
        QVERIFY(row && box);
        // The box's right edge, in the row's coordinates, has to meet the row's right edge: in a
        // row 400 wide, a box of 24 starts at 376, and 376 + 24 = 400.
        QCOMPARE(box->mapToItem(row, QPointF(box->width(), 0)).x(), row->width());
        window.click(QStringLiteral("deleteAcknowledged"));
        QTRY_VERIFY(buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        // Ticked, cleared and ticked again with the password still empty: the button follows the
        // tick alone, and the missing password is reported only at the tap.
        window.click(QStringLiteral("deleteAcknowledged"));
        QTRY_VERIFY(!buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        window.click(QStringLiteral("deleteAcknowledged"));
        QTRY_VERIFY(buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        window.click(QStringLiteral("deleteAccountSubmit"));
        QTRY_COMPARE(snackBar(), QStringLiteral("برای تأیید، رمز عبورت را وارد کن."));
        // A request that must not come cannot be waited for, so the test allows 200 ms for one to
        // arrive before counting none.
        QTest::qWait(200);
        QCOMPARE(window.requests("DELETE", "/account"), 0);
    }

    void aRefusedDeletionKeepsEverything()
    {
        AccountWindow& window = openSheet(QStringLiteral("deleteAccountTile"), QStringLiteral("deleteAccountSheet"));
        fill(QStringLiteral("deletePassword"), QStringLiteral("not-it"));
        window.click(QStringLiteral("deleteAcknowledged"));
        window.click(QStringLiteral("deleteAccountSubmit"));
        // The message shows that the answer has been handled; checked earlier, the open sheet and
        // the kept text would prove nothing.
        QTRY_COMPARE(snackBar(), QStringLiteral("رمز عبور درست نیست."));
        QVERIFY(sheetOpen(window, QStringLiteral("deleteAccountSheet")));
        QCOMPARE(field(QStringLiteral("deletePassword"))->property("text").toString(), QStringLiteral("not-it"));
        QVERIFY(window.find(QStringLiteral("deleteAcknowledged"))->property("checked").toBool());
        QTRY_VERIFY(buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        QVERIFY(window.auth().isSignedIn());
        QVERIFY(window.services->tokens->hasSession());
    }

    void theDeletionSignsThisClientOut()
    {
        m_service->control(QStringLiteral("hold"), {{"path", "/account"}});
        AccountWindow& window = openSheet(QStringLiteral("deleteAccountTile"), QStringLiteral("deleteAccountSheet"));
        // What the client keeps of this listener, which must not outlive the account.
        PreferenceStore& preferences = *window.services->preferences;
        // Both keys are worked out while the listener is signed in, as the id is read from user.
        // The next id stands for another listener on the same computer.
        const QString tasteDone = taste_picker::keyFor(window.auth().user->id);
        const QString otherTasteDone = taste_picker::keyFor(window.auth().user->id + 1);
        preferences.setString(QStringLiteral("cv_last_track"), QStringLiteral(R"({"post_id":1520,"title":"x"})"));
        preferences.setString(QStringLiteral("cv_resume_track"), QStringLiteral("1520:0"));
        preferences.setInt(QStringLiteral("cv_resume_ms"), 61000);
        preferences.setBool(tasteDone, true);
        preferences.setBool(otherTasteDone, true);
        fill(QStringLiteral("deletePassword"), kPassword);
        window.click(QStringLiteral("deleteAcknowledged"));
        window.click(QStringLiteral("deleteAccountSubmit"));
        // Inactive means that the first tap was taken, so the second one meets a deletion already
        // under way.
        QTRY_VERIFY(!buttonEnabled(QStringLiteral("deleteAccountSubmit")));
        window.click(QStringLiteral("deleteAccountSubmit"));
        QTRY_COMPARE(window.requests("DELETE", "/account"), 1);
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/account")), (QJsonObject{{"password", kPassword}}));
        m_service->control(QStringLiteral("release"), {{"path", "/account"}});
        QTRY_VERIFY(!window.auth().isSignedIn());
        QTRY_VERIFY(!sheetOpen(window, QStringLiteral("deleteAccountSheet")));
        QVERIFY(!window.services->tokens->hasSession());
        QVERIFY(!window.services->preferences->containsKey(QString::fromLatin1(kCachedUserKey)));
        QCOMPARE(window.requests("DELETE", "/account"), 1);
        QTRY_VERIFY(window.router()->location() != QStringLiteral("/settings/account"));
        // The keys are looked for after a restart, through window.services afresh: `preferences`
        // above was taken from the client as it was before.
        window.restart(false);
        for (const QString& key : {QStringLiteral("cv_last_track"), QStringLiteral("cv_resume_track"),
                                   QStringLiteral("cv_resume_ms"), tasteDone})
            QVERIFY2(!window.services->preferences->containsKey(key), qPrintable(key));
        // Another account's mark on this computer stays.
        QVERIFY(window.services->preferences->getBool(otherTasteDone).value_or(false));
    }
};

LIRAFON_TEST_MAIN(AccountSheetsTest)
#include "tst_account_sheets.moc"
