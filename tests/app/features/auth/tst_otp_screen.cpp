// The SMS code screen against the fake service: the development code, the countdown and resend,
// the code length of the configuration, the clipboard and incoming messages, and the profile of a
// new number.
#include "sign_in_window.h"
#include "test_environment.h"

#include "auth_messages.h"

#include "core/platform/sms_retriever.h"
#include "core/utils/formatters.h"
#include "features/auth/auth_texts.h"
#include "features/auth/otp_screen_state.h"

#include <QClipboard>

using namespace lirafon;
using namespace lirafon::test;
using namespace lirafon::auth_texts;

namespace {

// Builds the countdown label from the same text the client uses, so that a test can name the exact
// second it expects.
QString resendIn(int seconds)
{
    return QString::fromUtf8(kResendIn).arg(seconds);
}

} // namespace

// Tests reach the code screen in two ways. openFromSignIn() goes through the service, which issues
// a code that can succeed; openWith() pushes the page with chosen parameters and issues none, so a
// code entered there is refused.
class TestOtpScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    // Owned here and rebuilt by each open(); the references to it end with cleanup().
    std::unique_ptr<SignInWindow> m_window;

    SignInWindow& open()
    {
        m_window = std::make_unique<SignInWindow>();
        // The lambda gives QTRY_VERIFY a void function to return from when it fails; open() then
        // still returns the window.
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("loginScreen"))); }();
        return *m_window;
    }

    // The code screen for a number, as the sign-in screen opens it.
    SignInWindow& openFromSignIn(const QString& mobile)
    {
        // Typing the number makes the service send a code, and the screen receives it as the
        // development code.
        SignInWindow& w = open();
        w.fill("identifierField", mobile);
        w.enter();
        [&] { QTRY_VERIFY(w.find("otpScreen")); }();
        return w;
    }

    // The code screen opened with the given parameters.
    SignInWindow& openWith(const QVariantMap& extra)
    {
        SignInWindow& w = open();
        // The page gets its parameters directly, so a test can choose a short wait or leave the
        // development code out.
        w.router()->push(QStringLiteral("/auth/otp"), extra);
        [&] { QTRY_VERIFY(w.find("otpScreen")); }();
        return w;
    }

    // Valid while the code screen is showing, since the found item is dereferenced without a
    // check.
    OtpScreenState* state() { return m_window->find("otpScreen")->findChild<OtpScreenState*>(); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    // The screen looks for a code on the clipboard when it opens, so text left there by one test
    // would fill the field in the next.
    void init() { QGuiApplication::clipboard()->clear(); }
    void cleanup()
    {
        // Closes the client before the service is reset for the next test.
        m_window.reset();
        resetService(*m_service);
    }

    void theDevelopmentCodeWaitsForTheUser()
    {
        SignInWindow& w = openFromSignIn("09121234567");
        const QString code = w.textOf("codeField");
        QCOMPARE(code.size(), 6);
        QVERIFY(w.shownText("otpError").isEmpty());
        QVERIFY(w.find("devCodeBox"));
        // Gives a verification started by the filled code the chance to go out before the requests
        // are counted.
        w.window->settle();
        w.shoot("otp-code");
        // A code filled in by the client waits for the button, unlike one typed by the user, which
        // is sent as soon as it is complete.
        QCOMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 0);
        QCOMPARE(w.labelOf("otpSubmit"), QString::fromUtf8(kVerifyAndSignIn));

        w.press("otpSubmit");
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        QCOMPARE(w.auth().user->phone, QStringLiteral("09121234567"));
    }

    void aNewNumberGivesItsProfile()
    {
        SignInWindow& w = openFromSignIn("09350000000");
        // Submits the filled code. The service does not know this number, so a profile is asked
        // for instead of opening the home page.
        w.enter();
        QTRY_VERIFY(w.find("firstNameField"));
        QCOMPARE(w.labelOf("otpSubmit"), QString::fromUtf8(kSignUp));
        // The code has been accepted, so it can no longer be edited or sent again.
        QVERIFY(!w.input("codeField")->isEnabled());
        QVERIFY(!w.find("otpResend"));
        QTRY_VERIFY(w.input("firstNameField")->hasActiveFocus());
        w.shoot("otp-profile");

        // The profile is checked in order and nothing is sent until it passes.
        w.fill("emailField", "bad");
        // The names are empty and the address is bad, but one message is shown at a time, and the
        // first name comes first.
        w.press("otpSubmit");
        QTRY_COMPARE(w.shownText("otpError"), QString::fromUtf8(kProfileFirstName));
        w.fill("firstNameField", "مینا");
        w.fill("lastNameField", "کریمی");
        w.fill("emailField", "mina@lirafon.ir");
        // The other fields are valid now, so the check gets as far as the password, which is too
        // short with five characters.
        w.fill("passwordField", "12345");
        w.press("otpSubmit");
        QTRY_COMPARE(w.shownText("otpError"), QString::fromUtf8(kProfilePassword));
        QCOMPARE(countRequests(*m_service, "POST", "/auth/otp/complete"), 0);

        w.fill("passwordField", "a good password");
        w.enter();
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        QCOMPARE(w.auth().user->phone, QStringLiteral("09350000000"));
        QCOMPARE(w.auth().user->email, QStringLiteral("mina@lirafon.ir"));
    }

    void theCountdownGovernsTheResend()
    {
        // Two seconds keep the test short while still leaving one step of the countdown to
        // observe.
        SignInWindow& w = openWith({{"mobile", "09121234567"}, {"masked", "0912***4567"}, {"retry_after", 2},
                                    {"dev_code", "111111"}});
        // Read without waiting: the label has to show the full wait before the first tick.
        QCOMPARE(w.labelOf("otpResend"), resendIn(2));
        QVERIFY(!w.enabled("otpResend"));
        QTRY_COMPARE(w.labelOf("otpResend"), resendIn(1));
        QTRY_COMPARE(w.labelOf("otpResend"), QString::fromUtf8(kResendCode));
        QVERIFY(w.enabled("otpResend"));

        // A new code goes into the field; the box keeps showing the first one, and the countdown
        // starts again from the service's figure.
        w.press("otpResend");
        // The 60 comes from the service's answer and replaces the 2 the page was opened with.
        QTRY_COMPARE(w.labelOf("otpResend"), resendIn(60));
        QVERIFY(w.textOf("codeField") != QStringLiteral("111111"));
        QCOMPARE(w.textOf("codeField").size(), 6);
        QVERIFY(w.shownText("otpError").isEmpty());
        QVERIFY(w.shownText("devCodeText").endsWith(QStringLiteral("111111")));
        // The label moves on to 59, so the countdown is running again and not merely showing its
        // start.
        QTRY_COMPARE(w.labelOf("otpResend"), resendIn(59));
    }

    void withoutAWaitTheResendIsOpenAtOnce()
    {
        // Opening with openWith() requests no code, so the first request to meet this failure is
        // the resend below.
        failRoute(*m_service, "/auth/otp/request", 500);
        SignInWindow& w = openWith({{"mobile", "09121234567"}, {"retry_after", 0}});
        QCOMPARE(w.labelOf("otpResend"), QString::fromUtf8(kResendCode));
        QVERIFY(w.enabled("otpResend"));
        // No development code was passed, so its box is absent.
        QVERIFY(!w.find("devCodeBox"));
        // A failed resend leaves it open.
        w.press("otpResend");
        QTRY_VERIFY(!w.shownText("otpError").isEmpty());
        // Waits, because the button may be inactive while the request is under way.
        QTRY_VERIFY(w.enabled("otpResend"));
    }

    void aCompleteCodeIsVerifiedAsItIsTyped()
    {
        SignInWindow& w = openWith({{"mobile", "09121234567"}, {"retry_after", 60}});
        QCOMPARE(state()->codeLength(), 6);
        // The hint has one dash for each of the six digits.
        QCOMPARE(w.find("codeField")->property("hint").toString(), QStringLiteral("——————"));
        QTRY_VERIFY(w.input("codeField")->hasActiveFocus());
        // Letters are dropped as they are typed, so "12ab3" leaves 123.
        w.window->type(QStringLiteral("12ab3"));
        QCOMPARE(w.textOf("codeField"), QStringLiteral("123"));
        // The 6 completes the code and starts the verification; the 7 finds the field full and is
        // dropped.
        w.window->type(QStringLiteral("4567"));
        QCOMPARE(w.textOf("codeField"), QStringLiteral("123456"));
        QTRY_COMPARE(w.shownText("otpError"), QString::fromUtf8(fake::auth_messages::kWrongCode));
        // The extra digit did not send the code a second time.
        QCOMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 1);
        w.shoot("otp-wrong-code");
        QCOMPARE(w.textOf("codeField"), QStringLiteral("123456"));
    }

    // On a Persian keyboard layout the digits arrive as Persian characters; the field shows them,
    // and the service receives them, as ASCII digits.
    void aCodeTypedInPersianDigitsIsSentInAsciiDigits()
    {
        SignInWindow& w = openFromSignIn("09121234567");
        const QString code = w.textOf("codeField");
        w.fill("codeField", "");
        // The first half with a letter behind it: the letter is dropped and the digits are
        // converted, so the field equals the first three digits of the code.
        w.window->type(cvDigits(code.left(3), false) + QStringLiteral("x"));
        QCOMPARE(w.textOf("codeField"), code.left(3));
        w.window->type(cvDigits(code.mid(3), false));
        // The last digit completes the code, which is sent without a button press.
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
        QCOMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 1);
        QCOMPARE(lastRequestBody(*m_service, "/auth/otp/verify").value("code").toString(), code);
    }

    void aCodeOnTheClipboardIsTakenOnce()
    {
        // Set before the window opens, because the screen reads the clipboard on opening. The six
        // digits are picked out of the words around them.
        QGuiApplication::clipboard()->setText(QStringLiteral("  کد ورود شما 246810 است  "));
        SignInWindow& w = openWith({{"mobile", "09121234567"}, {"retry_after", 60}});
        QCOMPARE(w.textOf("codeField"), QStringLiteral("246810"));
        // A code from the clipboard is verified at once; it is refused, as the service issued none
        // here.
        QTRY_COMPARE(w.shownText("otpError"), QString::fromUtf8(fake::auth_messages::kWrongCode));

        // Emptied by the user, the field is not filled again from the same text.
        w.fill("codeField", "");
        state()->tryClipboard();
        QCOMPARE(w.textOf("codeField"), QString());
        // Seven digits are not a code, and no six of them are cut out to make one.
        QGuiApplication::clipboard()->setText(QStringLiteral("1357913"));
        state()->tryClipboard();
        QCOMPARE(w.textOf("codeField"), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("135791"));
        state()->tryClipboard();
        QCOMPARE(w.textOf("codeField"), QStringLiteral("135791"));
        // One verification for 246810 and one for 135791; the repeated and the seven-digit text
        // sent nothing.
        QTRY_COMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 2);
    }

    void theClipboardWaitsWhileTheFieldHoldsACode()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("246810"));
        SignInWindow& w = openWith({{"mobile", "09121234567"}, {"retry_after", 60}, {"dev_code", "999999"}});
        // The development code got there first, and a filled field is not overwritten from the
        // clipboard.
        QCOMPARE(w.textOf("codeField"), QStringLiteral("999999"));
        w.window->settle();
        // Neither code was sent: the filled one waits for the user, and the one on the clipboard
        // was not taken.
        QCOMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 0);
    }

    void aVerificationEndingAfterTheScreenClosedStillSignsIn()
    {
        // Keeps the verification open long enough to leave the screen before its answer arrives.
        m_service->control("delay", {{"path", "/auth/otp/verify"}, {"ms", 800}});
        SignInWindow& w = openFromSignIn("09121234567");
        w.press("otpSubmit");
        // Proves that the request is still running when the back button is pressed.
        QVERIFY(w.find("otpSubmit")->property("busy").toBool());
        w.press("authBack");
        QTRY_VERIFY(w.find("loginScreen"));
        QTRY_COMPARE(countRequests(*m_service, "POST", "/auth/otp/verify"), 1);
        // The service opened a session and its tokens are stored: the client takes it up, and the
        // redirect, not the closed screen, moves on.
        QTRY_VERIFY(w.auth().isAuthenticated());
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
    }

    void anIncomingMessageFillsTheCode()
    {
        SignInWindow& w = openFromSignIn("09121234567");
        // Remembered before the field is emptied, so the message can carry the code the service
        // accepts.
        const QString sent = w.textOf("codeField");
        w.fill("codeField", "");
        // The test raises the signal itself in place of the platform; the code is found at the end
        // of the message text.
        emit SmsRetriever::instance().messages(QStringLiteral("لیرا فون: کد شما ") + sent);
        // Compared without waiting, since the field is filled while the signal is being delivered.
        QCOMPARE(w.textOf("codeField"), sent);
        // Nothing was pressed: a code from a message is verified on its own, like a typed one.
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
    }
};

LIRAFON_TEST_MAIN(TestOtpScreen)
#include "tst_otp_screen.moc"
