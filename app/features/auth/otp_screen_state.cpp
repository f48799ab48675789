/*
 * Collects an SMS code from several sources, exchanges it for a sign-in and, for a new number,
 * completes the profile. Typing, the clipboard and incoming messages all store the code through
 * setCode() and then call verify(), while a development code is only stored. A result that needs a
 * profile leaves a signup token in m_signupToken; its presence is what profileStep() reports, and
 * it shuts off the code paths. The countdown gates resend() and restarts with the wait given in
 * each new challenge.
 */
#include "otp_screen_state.h"

#include "auth_texts.h"
#include "sign_in_rules.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/platform/sms_retriever.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <stdexcept>

namespace lirafon {

using namespace auth_texts;

namespace {

constexpr int kTickMs = 1000;

} // namespace

OtpScreenState::OtpScreenState(QObject* parent)
    : AuthScreenState(parent)
{
    m_countdown.setInterval(kTickMs);
    connect(&m_countdown, &QTimer::timeout, this, &OtpScreenState::tick);
}

void OtpScreenState::opened()
{
    m_config = container().observe(appConfigProvider, [this] { followConfig(); });
    // The code length must be settled before tryClipboard() below, which searches for a run of
    // exactly that many digits.
    followConfig();
    // Put in by the screen, not typed: it waits for the user to confirm it.
    if (!m_devCode.isEmpty())
        setCode(m_devCode);
    startCountdown(m_retryAfter);
    connect(&SmsRetriever::instance(), &SmsRetriever::messages, this, &OtpScreenState::onSms);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            tryClipboard();
    });
    tryClipboard();
}

void OtpScreenState::followConfig()
{
    const std::optional<AppConfig> config = currentConfig();
    // Without a configuration the length is 4, equal to the initial m_codeLength, so nothing is
    // emitted; a configured 6 would change it and notify the field.
    const int length = config ? int(config->auth.otpLength) : SignInRules::kDefaultCodeLength;
    if (length == m_codeLength)
        return;
    m_codeLength = length;
    emit codeLengthChanged();
}

QString OtpScreenState::resendLabel() const
{
    if (m_secondsLeft < 1)
        return QString::fromUtf8(kResendCode);
    return QString::fromUtf8(kResendIn).arg(m_secondsLeft);
}

QString OtpScreenState::actionLabel() const
{
    return QString::fromUtf8(profileStep() ? kSignUp : kVerifyAndSignIn);
}

void OtpScreenState::setCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

void OtpScreenState::startCountdown(int seconds)
{
    // Stopping first gives a restarted countdown a full first second. With 0 or less the timer
    // stays off and resend() is open at once.
    m_countdown.stop();
    if (m_secondsLeft != seconds) {
        m_secondsLeft = seconds;
        emit secondsLeftChanged();
    }
    if (seconds > 0)
        m_countdown.start();
}

void OtpScreenState::tick()
{
    --m_secondsLeft;
    emit secondsLeftChanged();
    if (m_secondsLeft <= 0)
        m_countdown.stop();
}

void OtpScreenState::codeEdited(const QString& text)
{
    setCode(text);
    // The text is stored even while a request runs, but it is then not submitted by itself.
    if (text.size() == m_codeLength && !busy() && !profileStep())
        verify();
}

void OtpScreenState::verify()
{
    // profileStep() is tested before begin(), so a call turned away here never begins a request
    // that nothing would finish.
    if (profileStep() || !begin())
        return;
    finish(verifyCode(SignInRules::asSent(m_code)));
}

void OtpScreenState::resend()
{
    if (m_secondsLeft > 0 || profileStep() || !begin())
        return;
    finish(requestAnotherCode());
}

void OtpScreenState::complete(const QString& firstName, const QString& lastName, const QString& email,
                              const QString& password)
{
    if (busy() || !profileStep())
        return;
    const QString problem = SignInRules::profileProblem(firstName, lastName, email, password);
    if (!problem.isEmpty()) {
        setErrorText(problem);
        return;
    }
    // The profileStep() check above guarantees that m_signupToken holds a value to dereference.
    if (begin())
        finish(signInWith(container().read(authRepositoryProvider)->completeOtpSignup(
            *m_signupToken, firstName.trimmed(), lastName.trimmed(), email.trimmed(), password)));
}

void OtpScreenState::tryClipboard()
{
    if (!m_code.isEmpty() || profileStep())
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    // The whole text is remembered once it has yielded a code. If the user then clears the field
    // and returns to the application, the same clipboard does not fill it and submit it again.
    if (text.isEmpty() || text == m_lastClipboardText)
        return;
    const QString found = SignInRules::extractCode(text, m_codeLength);
    if (found.isEmpty())
        return;
    m_lastClipboardText = text;
    setCode(found);
    verify();
}

void OtpScreenState::onSms(const QString& message)
{
    if (busy() || profileStep())
        return;
    const QString found = SignInRules::extractCode(message, m_codeLength);
    // Unlike the clipboard, a message replaces a code already in the field; one carrying the same
    // code is ignored, so it is not submitted twice.
    if (found.isEmpty() || found == m_code)
        return;
    setCode(found);
    verify();
}

QCoro::Task<> OtpScreenState::verifyCode(QString code)
{
    const QPointer<AuthScreenState> self(this);
    // The container is tracked apart from the screen: a returned user is signed in even if the
    // screen has gone, while the profile path needs the screen to hold the token.
    const QPointer<ProviderContainer> holders(&container());
    const std::shared_ptr<AuthRepository> repository = holders->read(authRepositoryProvider);
    const OtpResult result = co_await repository->verifyOtp(m_mobile, code);
    if (result.needsProfile()) {
        if (self) {
            m_signupToken = result.signupToken;
            emit profileStepChanged();
        }
        co_return;
    }
    if (!result.user)
        throw std::runtime_error("the code was accepted without a user");
    if (holders)
        completeSignIn(*holders, *result.user);
}

QCoro::Task<> OtpScreenState::requestAnotherCode()
{
    const QPointer<OtpScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    co_await SmsRetriever::start();
    // m_mobile is read for the next call, so the screen must be checked after this wait as well as
    // after the second one.
    if (!self)
        co_return;
    const OtpChallenge challenge = co_await repository->requestOtp(m_mobile);
    if (!self)
        co_return;
    if (challenge.devCode && !challenge.devCode->isEmpty())
        setCode(*challenge.devCode);
    // Reached only when the request succeeded; after a failure the countdown stays at its end and
    // the user can ask again at once.
    startCountdown(int(challenge.retryAfter));
}

} // namespace lirafon
