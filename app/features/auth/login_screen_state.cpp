/*
 * Takes the user from one identifier to whatever the service asks for next. submitIdentifier() has
 * checkIdentifier() query the repository, and the answer leads to the password step, the sign-up
 * step or a pushed code screen. Each request starts only if begin() agrees, and its task is handed
 * to finish(). The last answer and the configuration together decide whether a code by SMS is
 * offered, so a change of either can emit otpOfferedChanged().
 */
#include "login_screen_state.h"

#include "auth_texts.h"
#include "sign_in_rules.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/platform/sms_retriever.h"
#include "core/router/locations.h"
#include "core/router/router.h"

#include <QPointer>

namespace lirafon {

using namespace auth_texts;

LoginScreenState::LoginScreenState(QObject* parent)
    : AuthScreenState(parent)
{
}

void LoginScreenState::opened()
{
    const auto follow = [this] {
        const std::optional<AppConfig> config = currentConfig();
        // A missing configuration counts as enabled, which is also the initial m_otpEnabled, so
        // opening without one emits nothing.
        const bool enabled = !config || config->auth.otpEnabled;
        if (enabled != m_otpEnabled) {
            m_otpEnabled = enabled;
            emit otpOfferedChanged();
        }
    };
    m_config = container().observe(appConfigProvider, follow);
    follow();
}

QString LoginScreenState::actionLabel() const
{
    switch (m_step) {
    case Step::Identifier: return QString::fromUtf8(kContinue);
    case Step::Password: return QString::fromUtf8(kSignIn);
    case Step::Signup: return QString::fromUtf8(kCreateAccount);
    }
    return {};
}

bool LoginScreenState::otpOffered() const
{
    return m_otpEnabled && m_lastCheck && m_lastCheck->isMobile();
}

void LoginScreenState::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

void LoginScreenState::submitIdentifier(const QString& identifier)
{
    // Tested before the empty check, so that no error text is put up while a request runs.
    if (busy())
        return;
    const QString sent = SignInRules::asSent(identifier);
    if (sent.isEmpty()) {
        setErrorText(QString::fromUtf8(kFillThisField));
        return;
    }
    if (begin())
        finish(checkIdentifier(sent));
}

void LoginScreenState::submitPassword(const QString& identifier, const QString& password)
{
    if (begin())
        finish(signInWith(container().read(authRepositoryProvider)->login(SignInRules::asSent(identifier), password)));
}

void LoginScreenState::submitSignup(const QString& identifier, const QString& firstName, const QString& lastName,
                                    const QString& email, const QString& password)
{
    // registerAccount() takes the password before the e-mail, the reverse of this method's
    // parameters; both are strings, so a swap would still compile.
    if (begin())
        finish(signInWith(container().read(authRepositoryProvider)->registerAccount(
            SignInRules::asSent(identifier), firstName.trimmed(), lastName.trimmed(), password, email.trimmed())));
}

void LoginScreenState::requestOtp(const QString& identifier)
{
    if (begin())
        finish(sendOtp(SignInRules::asSent(identifier)));
}

void LoginScreenState::back()
{
    setStep(Step::Identifier);
    setErrorText({});
}

QString LoginScreenState::forgotLocation(const QString& identifier)
{
    return Locations::forgotPassword(SignInRules::asSent(identifier));
}

QCoro::Task<> LoginScreenState::checkIdentifier(QString identifier)
{
    // The screen can be destroyed while the answer is awaited; members may be touched afterwards
    // only if self is still set.
    const QPointer<LoginScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    const IdentifierCheck check = co_await repository->check(identifier);
    if (!self)
        co_return;
    // otpOffered() depends on m_lastCheck, so it is compared before and after the assignment.
    const bool offered = otpOffered();
    m_lastCheck = check;
    if (offered != otpOffered())
        emit otpOfferedChanged();
    if (check.needsOtp()) {
        // The request begun for the check covers this one too, so sendOtp() is awaited directly
        // instead of going through begin() again.
        auto sending = sendOtp(identifier);
        co_await sending;
        co_return;
    }
    // Any answer other than "register" leads to the password step.
    setStep(check.next == QLatin1String("register") ? Step::Signup : Step::Password);
}

QCoro::Task<> LoginScreenState::sendOtp(QString mobile)
{
    const QPointer<LoginScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    co_await SmsRetriever::start();
    const OtpChallenge challenge = co_await repository->requestOtp(mobile);
    if (!self)
        co_return;
    const Destination otp = Locations::otp({mobile, challenge.masked, static_cast<int>(challenge.retryAfter), challenge.devCode});
    container().read(routerProvider)->push(otp.location, otp.extra);
}

} // namespace lirafon
