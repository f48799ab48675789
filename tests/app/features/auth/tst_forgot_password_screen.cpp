// The password reset screen against the fake service: by e-mail and by a mobile number, the checks
// of each step, going back, and the way back to sign-in with the new password.
#include "sign_in_window.h"
#include "test_environment.h"

#include "auth_messages.h"

#include "core/theme/cv_theme_context.h"
#include "features/auth/auth_texts.h"
#include "features/auth/forgot_password_screen_state.h"

using namespace lirafon;
using namespace lirafon::test;
using namespace lirafon::auth_texts;

namespace {

// ASCII digits as the Arabic-Indic digits of the same value.
QString latinToArabicIndic(QString text)
{
    // A digit moves by its distance from u'0': u'7' is 7 above it and becomes U+0660 + 7 = U+0667.
    // Other characters stay as they are, and the caller's string is untouched because text is a
    // copy.
    for (QChar& unit : text) {
        if (unit >= u'0' && unit <= u'9')
            unit = QChar(char16_t(u'\u0660' + (unit.unicode() - u'0')));
    }
    return text;
}

} // namespace

// One service process serves the whole class, while each test builds its own client through
// open(). The tests walk the three steps of one screen (identifier, code, new password) and tell
// them apart by which field can be found.
class TestForgotPasswordScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    // Owns the client that open() hands out by reference. The reference dies when cleanup() resets
    // this pointer or open() is called again.
    std::unique_ptr<SignInWindow> m_window;

    // Pushes the reset screen on top of the sign-in screen, so going back from the first step has
    // a page to return to.
    SignInWindow& open(const QString& email)
    {
        m_window = std::make_unique<SignInWindow>();
        // QTRY_VERIFY leaves the enclosing function with a bare return when it fails, which would
        // not compile in a function returning a reference. Inside the lambda it compiles, but a
        // failure ends just the lambda and open() carries on.
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("loginScreen"))); }();
        m_window->router()->push(resetLocation(email));
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("forgotPasswordScreen"))); }();
        return *m_window;
    }
    static QString resetLocation(const QString& email)
    {
        return QStringLiteral("/auth/forgot?email=") + QString::fromLatin1(QUrl::toPercentEncoding(email));
    }

    // Reaches the state object through the screen's QObject children. The screen must be showing,
    // since the found item is dereferenced at once.
    ForgotPasswordScreenState* state() { return m_window->find("forgotPasswordScreen")->findChild<ForgotPasswordScreenState*>(); }
    int dotsLit()
    {
        int lit = 0;
        // Counts the dots painted in the theme's accent colour, which gives the number of the
        // current step: 1, 2 or 3. The three dots must exist, as each found item is dereferenced.
        for (int i = 0; i < 3; ++i)
            lit += m_window->find(QStringLiteral("stepDot%1").arg(i))->property("color").value<QColor>() ==
                   CvThemeContext::instance().palette().accent;
        return lit;
    }

    // The configuration's reset channel and code length.
    void configure(const char* channel, int codeLength)
    {
        // Call this before open(): the window's constructor waits until the configuration has
        // loaded, so the screen then starts with these values.
        serveFixture(*m_service, "app_config",
                     QJsonObject{{"auth", QJsonObject{{"forgot_channel", channel}, {"otp_length", codeLength}}}});
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup()
    {
        // The client goes first, so it is no longer running when the service is reset for the next
        // test.
        m_window.reset();
        resetService(*m_service);
    }

    void resetsByEmailAndSignsInWithTheNewPassword()
    {
        SignInWindow& w = open(QStringLiteral("  sara@lirafon.ir "));
        // The link carried spaces around the address; the field shows it trimmed.
        QCOMPARE(w.textOf("resetIdentifierField"), QStringLiteral("sara@lirafon.ir"));
        QCOMPARE(dotsLit(), 1);
        w.press("resetSubmit");

        // The development code fills the field.
        QTRY_VERIFY(w.find("resetCodeField"));
        QCOMPARE(dotsLit(), 2);
        QVERIFY(w.shownText("forgotSubtitle").contains(QStringLiteral("sa***@lirafon.ir")));
        const QString code = w.textOf("resetCodeField");
        QCOMPARE(code.size(), 6);
        // Nothing is typed here: the code that came with the answer is submitted as it stands.
        w.enter();

        QTRY_VERIFY(w.find("newPasswordField"));
        QCOMPARE(dotsLit(), 3);
        // Five characters are too few, and they also differ from the confirmation. One press must
        // report both problems, each under its own field.
        w.fill("newPasswordField", "12345");
        w.fill("confirmationField", "123456");
        w.press("resetSubmit");
        QTRY_COMPARE(w.problemOf("newPasswordField"), QString::fromUtf8(kNewPasswordTooShort));
        QCOMPARE(w.problemOf("confirmationField"), QString::fromUtf8(kPasswordsDiffer));
        // No request went out, so both checks were made in the client.
        QCOMPARE(countRequests(*m_service, "POST", "/auth/forgot/reset"), 0);
        w.shoot("forgot-reset-problems");

        w.fill("newPasswordField", "a new secret");
        w.fill("confirmationField", "a new secret");
        w.enter();
        QTRY_VERIFY(w.find("loginScreen"));
        // The finished reset leaves the plain sign-in location, without the email query it was
        // opened with.
        QCOMPARE(w.router()->location(), QStringLiteral("/auth"));
        QTRY_VERIFY(w.find("cvSnackBar"));
        QCOMPARE(w.shownText("cvSnackBarText"), QString::fromUtf8(kPasswordChanged));
        w.shoot("forgot-done-snack");

        // The new password signs in.
        w.fill("identifierField", "sara@lirafon.ir");
        w.enter();
        QTRY_VERIFY(w.find("passwordField"));
        w.fill("passwordField", "a new secret");
        w.enter();
        // Signing in with it proves that the service took the new password. The page is /home
        // because SignInWindow marks the tastes as picked.
        QTRY_COMPARE(w.router()->location(), QStringLiteral("/home"));
    }

    void resetsByMobileWhenTheConfigurationAllowsIt()
    {
        // Has to come before open(), which loads the configuration.
        configure("sms", 6);
        SignInWindow& w = open(QStringLiteral("0912-123-4567"));
        QVERIFY(state()->smsAllowed());
        // Nothing has been submitted yet, so the asterisks belong to the first step's own
        // subtitle.
        QVERIFY(w.shownText("forgotSubtitle").contains(QStringLiteral("**")));
        // Typed on a Persian keyboard layout, the number and the code reach the service in ASCII
        // digits; the fake service knows the account by the digits it stores.
        w.fill("resetIdentifierField", "۰۹۱۲۱۲۳۴۵۶۷");
        w.press("resetSubmit");
        QTRY_VERIFY(w.find("resetCodeField"));
        QCOMPARE(lastRequestBody(*m_service, "/auth/forgot/request").value("identifier").toString(),
                 QStringLiteral("09121234567"));
        const QString code = w.textOf("resetCodeField");
        // Replaces the filled code with the same value in Arabic-Indic digits. The next comparison
        // shows that the field itself turns them back into ASCII, before anything is sent.
        w.fill("resetCodeField", latinToArabicIndic(code));
        QCOMPARE(w.textOf("resetCodeField"), code);
        w.press("resetSubmit");
        QTRY_VERIFY(w.find("newPasswordField"));
        QCOMPARE(lastRequestBody(*m_service, "/auth/forgot/verify").value("code").toString(), code);
    }

    void aMobileNumberNeedsTheSmsChannel()
    {
        SignInWindow& w = open(QStringLiteral("09121234567"));
        // No configure() call here: without it the service's configuration does not allow SMS.
        QVERIFY(!state()->smsAllowed());
        w.press("resetSubmit");
        // The number is well formed, but without SMS the field is checked as an e-mail address,
        // and the client refuses it before any request.
        QTRY_COMPARE(w.problemOf("resetIdentifierField"), QString::fromUtf8(kInvalidEmail));
        QCOMPARE(countRequests(*m_service, "POST", "/auth/forgot/request"), 0);
    }

    void failuresKeepTheStep()
    {
        SignInWindow& w = open(QStringLiteral("nobody@lirafon.ir"));
        w.press("resetSubmit");
        // This refusal is the service's own wording, so the request was made; the identifier field
        // must still be there to correct.
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(fake::auth_messages::kNoAccount));
        QVERIFY(w.find("resetIdentifierField"));

        w.fill("resetIdentifierField", "sara@lirafon.ir");
        w.press("resetSubmit");
        QTRY_VERIFY(w.find("resetCodeField"));
        // Moving on to the next step clears the earlier error.
        QVERIFY(w.shownText("authErrorText").isEmpty());
        // Too short for the configuration's six.
        w.fill("resetCodeField", "12a");
        w.enter();
        QTRY_COMPARE(w.problemOf("resetCodeField"), QString::fromUtf8(kCodeIncomplete));
        // Six letters satisfy the length check, so this time the refusal comes from the service.
        // It appears in the error box and not under the field, and the typed text stays.
        w.fill("resetCodeField", "abcdef");
        w.enter();
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(fake::auth_messages::kWrongCode));
        QCOMPARE(w.textOf("resetCodeField"), QStringLiteral("abcdef"));
        w.shoot("forgot-verify-error");
    }

    void aVerificationWithoutTokenIsRefused()
    {
        // Answers with status 200 and ok, but with empty data, so the reply looks like a success
        // and carries no token for the last step.
        failRoute(*m_service, "/auth/forgot/verify", 200, R"({"ok": true, "data": {}})");
        SignInWindow& w = open(QStringLiteral("sara@lirafon.ir"));
        w.press("resetSubmit");
        QTRY_VERIFY(w.find("resetCodeField"));
        // The field holds the code the service sent, which leaves the missing token as the reason
        // for the refusal.
        w.enter();
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(kCodeNotAccepted));
        QVERIFY(w.find("resetCodeField"));
    }

    void backGoesOneStepAndKeepsTheFields()
    {
        SignInWindow& w = open(QStringLiteral("sara@lirafon.ir"));
        w.press("resetSubmit");
        QTRY_VERIFY(w.find("resetCodeField"));
        w.enter();
        QTRY_VERIFY(w.find("newPasswordField"));
        const QString code = w.textOf("resetCodeField");

        w.press("authBack");
        QTRY_VERIFY(w.find("resetCodeField"));
        QCOMPARE(w.textOf("resetCodeField"), code);
        // The code was used: the service refuses it a second time, and the step stays.
        w.enter();
        QTRY_COMPARE(w.shownText("authErrorText"), QString::fromUtf8(fake::auth_messages::kWrongCode));

        // Send again, even with the field emptied, for the same identifier.
        w.fill("resetCodeField", "");
        // Sending again must not run the code check, which would stop at the empty field.
        w.press("resetResend");
        // One request from the first submit and one from sending again.
        QTRY_COMPARE(countRequests(*m_service, "POST", "/auth/forgot/request"), 2);
        // The field was emptied just before, so text in it now is the code from the second answer.
        QTRY_VERIFY(w.textOf("resetCodeField") != QString());
        w.enter();
        QTRY_VERIFY(w.find("newPasswordField"));

        // From the last step, three presses lead back: to the code, to the identifier, and then
        // off the screen to the sign-in page below it.
        w.press("authBack");
        QTRY_VERIFY(w.find("resetCodeField"));
        w.press("authBack");
        QTRY_VERIFY(w.find("resetIdentifierField"));
        QCOMPARE(w.textOf("resetIdentifierField"), QStringLiteral("sara@lirafon.ir"));
        w.press("authBack");
        QTRY_VERIFY(w.find("loginScreen"));
        QCOMPARE(w.router()->location(), QStringLiteral("/auth"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
LIRAFON_TEST_MAIN(TestForgotPasswordScreen)
#include "tst_forgot_password_screen.moc"
