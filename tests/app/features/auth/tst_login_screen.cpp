// The sign-in screen in the client's root view against the fake service: the identifier check and
// its three ways on, password sign-in, sign-up, the code by SMS, failures shown as the service
// words them, and one request at a time.
#include "sign_in_window.h"
#include "test_environment.h"

#include "auth_messages.h"

#include "features/auth/auth_texts.h"
#include "features/auth/login_screen_state.h"
#include "core/config/onboarding_seen.h"
#include "core/router/route_table.h"

using namespace lirafon;
using namespace lirafon::test;
using namespace lirafon::auth_texts;


// Every test that needs a client opens its own window against one shared service process. Canned
// answers, delays and configuration are set on the service before the step that meets them, and
// requests are counted to show what the client held back.
class TestLoginScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    // The references returned by open() point into this window, so they are valid until cleanup()
    // or the next open().
    std::unique_ptr<SignInWindow> m_window;

    SignInWindow& open(QSize size = {1280, 860})
    {
        m_window = std::make_unique<SignInWindow>(size);
        // The waits sit in lambdas because QTRY macros return without a value on failure, which a
        // function returning a reference cannot do. After a failed wait open() still continues.
        [&] { QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/auth")); }();
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("loginScreen"))); }();
        return *m_window;
    }

    // The check answers as the service would for such an identifier.
    void answerCheck(const char* type, const char* next)
    {
        // Despite its name, failRoute() is used here with status 200 to replace the answer, for
        // example {"ok":true,"data":{"type":"mobile","next":"password"}}. Call it before the
        // identifier is submitted.
        failRoute(*m_service, QStringLiteral("/auth/check"), 200,
                  QJsonDocument(QJsonObject{{"ok", true}, {"data", QJsonObject{{"type", type}, {"next", next}}}}).toJson());
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup()
    {
        // The client is closed before the reset, so it cannot meet the service in its cleared
        // state.
        m_window.reset();
        resetService(*m_service);
    }

    void signsInWithAPasswordAfterAWrongOne()
    {
        SignInWindow& w = open();
        QCOMPARE(w.labelOf("loginSubmit"), QString::fromUtf8(kContinue));
        // The first step has nothing to go back to within the screen, so the back button is
        // absent.
        QVERIFY(!w.find("authBack"));
        w.fill("identifierField", "  sara@lirafon.ir ");
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        QCOMPARE(w.labelOf("loginSubmit"), QString::fromUtf8(kSignIn));
        QVERIFY(w.find("authBack"));
        // The identifier is locked while its password is asked for; going back opens it again.
        QVERIFY(!w.input("identifierField")->isEnabled());
        // An e-mail is no mobile number: no code by SMS.
        QVERIFY(!w.find("loginWithOtp"));
        QVERIFY(w.find("forgotPassword"));

        w.fill("passwordField", "wrong password");
        w.press("loginSubmit");
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(fake::auth_messages::kWrongCredentials));
        w.shoot("login-password-error");
        // A refusal keeps the typed password and leaves the button active, so the user can correct
        // it and try again.
        QCOMPARE(w.textOf("passwordField"), QStringLiteral("wrong password"));
        QVERIFY(w.enabled("loginSubmit"));

        w.fill("passwordField", "Lirafon1403!");
        w.enter();
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        QVERIFY(w.auth().isAuthenticated());
        // Signing in must leave the onboarding mark set by SignInWindow in place.
        QCOMPARE(w.services->preferences->getBool(QString::fromLatin1(kSeenOnboardingKey)), true);
    }

    void anIdentifierOfSpacesSendsNothing()
    {
        SignInWindow& w = open();
        w.fill("identifierField", "   ");
        w.press("loginSubmit");
        // The message appears in the error box, not as a problem under the field. The spaces count
        // as nothing typed, and the check is not called.
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(kFillThisField));
        QCOMPARE(countRequests(*m_service, "POST", "/auth/check"), 0);
    }

    void theCheckChoosesTheNextStep_data()
    {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QString>("shown");
        QTest::newRow("register") << QByteArray("register") << "firstNameField";
        QTest::newRow("password") << QByteArray("password") << "passwordField";
        // An empty or unknown next step falls back to the password; of these rows just "register"
        // opens the sign-up form.
        QTest::newRow("empty") << QByteArray("") << "passwordField";
        QTest::newRow("unknown") << QByteArray("magic-link") << "passwordField";
    }

    void theCheckChoosesTheNextStep()
    {
        QFETCH(QByteArray, next);
        QFETCH(QString, shown);
        // The type is the same in each row, so the difference in the outcome comes from next
        // alone.
        answerCheck("username", next.constData());
        SignInWindow& w = open();
        w.fill("identifierField", "someone");
        w.enter();
        QTRY_VERIFY(w.find(shown));
        // The last name tells the two forms apart. A password field would not, because the sign-up
        // form has one too.
        QCOMPARE(bool(w.find("lastNameField")), shown == u"firstNameField");
        // The step's first field takes the keyboard.
        QTRY_VERIFY(w.input(shown)->hasActiveFocus());
    }

    void backKeepsTheIdentifierAndEmptiesThePassword()
    {
        SignInWindow& w = open();
        w.fill("identifierField", "sara@lirafon.ir");
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        w.fill("passwordField", "wrong");
        w.enter();
        // Waits for the refusal, so that the request is over and there is an error for the back
        // button to clear.
        QTRY_VERIFY(!w.shownText("authErrorText").isEmpty());
        w.press("authBack");
        QTRY_VERIFY(!w.find("passwordField"));
        // The error belongs to the step that was left and goes with it.
        QVERIFY(!w.find("authErrorBox"));
        QCOMPARE(w.textOf("identifierField"), QStringLiteral("sara@lirafon.ir"));
        QVERIFY(w.input("identifierField")->isEnabled());
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        // The same identifier leads to the password step again, and the rejected "wrong" must not
        // reappear there.
        QCOMPARE(w.textOf("passwordField"), QString());
    }

    void signsUpANewAccount()
    {
        SignInWindow& w = open();
        w.fill("identifierField", " nima ");
        w.enter();
        QTRY_VERIFY(w.find("firstNameField"));
        QCOMPARE(w.labelOf("loginSubmit"), QString::fromUtf8(kCreateAccount));

        // The form shows every field's problem and sends nothing.
        w.fill("emailField", "@lirafon.ir");
        // One character short of the six the client asks for. The names are still empty and the
        // address has nothing before the @, so all four fields are at fault at once.
        w.fill("passwordField", "12345");
        w.press("loginSubmit");
        // Only the first comparison waits: one press sets the problems of all fields together.
        QTRY_COMPARE(w.problemOf("firstNameField"), QString::fromUtf8(kEnterFirstName));
        QCOMPARE(w.problemOf("lastNameField"), QString::fromUtf8(kEnterLastName));
        QCOMPARE(w.problemOf("emailField"), QString::fromUtf8(kEnterValidEmail));
        QCOMPARE(w.problemOf("passwordField"), QString::fromUtf8(kPasswordTooShort));
        QCOMPARE(countRequests(*m_service, "POST", "/auth/register"), 0);
        w.shoot("login-signup-problems");

        // Six characters pass here; the service asks for more, in its own words.
        w.fill("firstNameField", " نیما ");
        w.fill("lastNameField", "رضایی");
        w.fill("emailField", " nima@lirafon.ir ");
        w.fill("passwordField", "123456");
        w.press("loginSubmit");
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(fake::auth_messages::kWeakPassword));
        // The service's refusal goes to the error box, and the field's earlier problem is gone
        // because 123456 passed the client's check.
        QCOMPARE(w.problemOf("passwordField"), QString());

        w.fill("passwordField", " long enough ");
        w.enter();
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        // The address was typed with spaces around it and arrives trimmed.
        QCOMPARE(w.auth().user->email, QStringLiteral("nima@lirafon.ir"));
        // The nickname comes from the first name, also without its outer spaces.
        QCOMPARE(w.auth().user->nickname, QStringLiteral("نیما"));
    }

    void theSmsButtonFollowsTheIdentifierAndTheConfiguration_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("otpEnabled");
        QTest::addColumn<bool>("offered");
        // The button needs both conditions: a mobile type and codes switched on. The other two
        // rows each take one of them away.
        QTest::newRow("mobile") << QByteArray("mobile") << true << true;
        QTest::newRow("mobile, codes off") << QByteArray("mobile") << false << false;
        QTest::newRow("user name") << QByteArray("username") << true << false;
    }

    void theSmsButtonFollowsTheIdentifierAndTheConfiguration()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, otpEnabled);
        QFETCH(bool, offered);
        // Set before open(), because the window's constructor waits for the configuration to load.
        serveFixture(*m_service, "app_config", QJsonObject{{"auth", QJsonObject{{"otp_enabled", otpEnabled}}}});
        // The answer "password" keeps the client on this screen, where the button can be looked
        // for; without it this number would go straight on to the code screen.
        answerCheck(type.constData(), "password");
        SignInWindow& w = open();
        // The same number is typed in every row, even for "user name", so the button follows the
        // type the service reports and not the look of the text.
        w.fill("identifierField", "09121234567");
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        QCOMPARE(bool(w.find("loginWithOtp")), offered);
    }

    void aMobileNumberGoesOnToTheCodeAndBack_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row ends in a space, so trimming is tested along with the conversion of digits.
        QTest::newRow("ASCII digits") << "09121234567 ";
        QTest::newRow("Persian digits") << "۰۹۱۲۱۲۳۴۵۶۷ ";
        QTest::newRow("Arabic-Indic digits") << "٠٩١٢١٢٣٤٥٦٧ ";
    }

    void aMobileNumberGoesOnToTheCodeAndBack()
    {
        QFETCH(QString, typed);
        SignInWindow& w = open();
        w.fill("identifierField", typed);
        w.enter();
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/auth/otp"));
        QTRY_VERIFY(w.find("otpScreen"));
        // The code page lies on top of the sign-in page, which is why the back button can return
        // to it with its text.
        QCOMPARE(w.router()->stack().size(), 2);
        // The top entry of the stack holds what the sign-in screen handed over: the number in
        // ASCII digits, its masked form (the first and last four digits, with the three between
        // them hidden), the wait and the development code.
        const QVariantMap extra = w.router()->stack().last().properties;
        QCOMPARE(extra.value("mobile").toString(), QStringLiteral("09121234567"));
        QCOMPARE(extra.value("masked").toString(), QStringLiteral("0912***4567"));
        QCOMPARE(extra.value("retryAfter").toInt(), 60);
        QCOMPARE(extra.value("devCode").toString().size(), 6);

        w.press("authBack");
        QTRY_VERIFY(w.find("loginScreen"));
        QCOMPARE(w.router()->location(), QStringLiteral("/auth"));
        // The field keeps what was typed, digits of any script and trailing space included; the
        // clean form is used for sending.
        QCOMPARE(w.textOf("identifierField"), typed);
        QVERIFY(w.input("identifierField")->isEnabled());
        QVERIFY(!w.find("passwordField"));
    }

    void aFailedCodeRequestStaysOnTheStep()
    {
        // The check still works, and just the request for a code fails with status 429.
        failRoute(*m_service, "/auth/otp/request", 429);
        SignInWindow& w = open();
        w.fill("identifierField", "09121234567");
        w.enter();
        QTRY_VERIFY(!w.shownText("authErrorText").isEmpty());
        // Read after the error has appeared, so the answer is in and a page change would have
        // shown.
        QCOMPARE(w.router()->location(), QStringLiteral("/auth"));
        QVERIFY(w.input("identifierField")->isEnabled());
    }

    void aSecondSubmitWhileBusyIsIgnored()
    {
        // Holds the sign-in request open for 1.5 seconds, so the further submits fall within it.
        m_service->control("delay", {{"path", "/auth/login"}, {"ms", 1500}});
        SignInWindow& w = open();
        w.fill("identifierField", "sara@lirafon.ir");
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        w.fill("passwordField", "Lirafon1403!");
        w.enter();
        w.enter();
        // The third submit in a row, now by mouse; the two before it came from the keyboard.
        w.press("loginSubmit");
        // Checked without waiting, as it holds only while the delayed answer is outstanding.
        QVERIFY(w.find("loginSubmit")->property("busy").toBool());
        QVERIFY(!w.enabled("forgotPassword"));
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        // Counted after the home page has opened, when the first request is done and a second
        // would have been recorded.
        QCOMPARE(countRequests(*m_service, "POST", "/auth/login"), 1);
    }

    void theResetLinkCarriesTheIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        // Left unencoded, the & would end the value after "a+b", and a + can be read as a space.
        // In the last row the # would cut the query off at "x?y".
        QTest::newRow("plus and ampersand") << "a+b&c=d@lirafon.ir";
        QTest::newRow("Persian user name") << "سارا جان";
        QTest::newRow("query characters") << "x?y#z/w";
    }

    void theResetLinkCarriesTheIdentifier()
    {
        QFETCH(QString, identifier);
        const QString location = LoginScreenState::forgotLocation(QStringLiteral("  ") + identifier + QStringLiteral(" "));
        QVERIFY(location.startsWith(QStringLiteral("/auth/forgot?email=")));
        // A router of its own with a default redirect: building and reading the location is tested
        // without a window or a service.
        Router router{Router::Redirect()};
        router.go(location);
        QCOMPARE(router.stack().last().screen, QStringLiteral("ForgotPasswordScreen"));
        // The round trip gives back the exact identifier, without the outer spaces added above.
        QCOMPARE(router.stack().last().properties.value("email").toString(), identifier);
    }

    void theResetLinkOpensTheResetScreen()
    {
        SignInWindow& w = open();
        w.fill("identifierField", "sara@lirafon.ir");
        w.enter();
        QTRY_VERIFY(w.find("forgotPassword"));
        w.press("forgotPassword");
        // The @ is encoded as %40 in the location, which keeps its query.
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/auth/forgot?email=sara%40lirafon.ir"));
    }
};

LIRAFON_TEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
