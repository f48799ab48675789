/*
 * Runs the password reset in three steps: requesting a code, verifying it for a reset token, and
 * setting the new password with that token. The step methods start a coroutine only when begin()
 * allows it and pass it to finish(). Each coroutine moves the screen on only after its call to the
 * repository succeeded, so a failure leaves the step as it was.
 */
#include "forgot_password_screen_state.h"

#include "auth_texts.h"
#include "sign_in_rules.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/utils/user_facing_error.h"
#include "widgets/snack_bar.h"

#include <QPointer>

namespace lirafon {

using namespace auth_texts;

ForgotPasswordScreenState::ForgotPasswordScreenState(QObject* parent)
    : AuthScreenState(parent)
{
}

void ForgotPasswordScreenState::opened()
{
    m_config = container().observe(appConfigProvider, [this] { emit configChanged(); });
    // Bindings read the configuration before the screen knew where to find it.
    emit configChanged();
}

bool ForgotPasswordScreenState::smsAllowed() const
{
    const std::optional<AppConfig> config = currentConfig();
    // Until a configuration is loaded only email is offered.
    return config && config->auth.forgotChannel != QLatin1String("email");
}

int ForgotPasswordScreenState::codeLength() const
{
    const std::optional<AppConfig> config = currentConfig();
    return config ? int(config->auth.otpLength) : SignInRules::kDefaultCodeLength;
}

void ForgotPasswordScreenState::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

void ForgotPasswordScreenState::setCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

void ForgotPasswordScreenState::request(const QString& identifier)
{
    if (begin())
        finish(requestCode(SignInRules::asSent(identifier)));
}

void ForgotPasswordScreenState::verify(const QString& identifier, const QString& code)
{
    if (begin())
        finish(verifyCode(SignInRules::asSent(identifier), SignInRules::asSent(code)));
}

void ForgotPasswordScreenState::reset(const QString& identifier, const QString& password)
{
    // The password goes out exactly as typed, unlike the identifier. The token is the one
    // verifyCode() stored.
    if (begin())
        finish(setNewPassword(SignInRules::asSent(identifier), password, m_resetToken));
}

void ForgotPasswordScreenState::back()
{
    // The old step's error goes first; on the request step nothing else happens.
    setErrorText({});
    if (m_step == Step::Reset)
        setStep(Step::Verify);
    else if (m_step == Step::Verify)
        setStep(Step::Request);
}

QCoro::Task<> ForgotPasswordScreenState::requestCode(QString identifier)
{
    // The screen can be destroyed during the wait, so members are touched only after this pointer
    // is checked. The parameters are taken by value because references could dangle by then.
    const QPointer<ForgotPasswordScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    const ForgotChannel channel = co_await repository->forgotRequest(identifier);
    if (!self)
        co_return;
    // The channel is stored before the step changes, so whatever reacts to the new step already
    // finds it.
    m_channel = channel;
    emit channelChanged();
    setStep(Step::Verify);
    if (channel.devCode && !channel.devCode->isEmpty())
        setCode(*channel.devCode);
}

QCoro::Task<> ForgotPasswordScreenState::verifyCode(QString identifier, QString code)
{
    const QPointer<ForgotPasswordScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    const QString token = co_await repository->forgotVerify(identifier, code);
    if (!self)
        co_return;
    // An empty token counts as a refused code: the throw keeps the screen on the verify step and
    // m_resetToken unchanged.
    if (token.isEmpty())
        throw UserFacingError(QString::fromUtf8(kCodeNotAccepted));
    m_resetToken = token;
    setStep(Step::Reset);
}

QCoro::Task<> ForgotPasswordScreenState::setNewPassword(QString identifier, QString password, QString resetToken)
{
    const QPointer<ForgotPasswordScreenState> self(this);
    const std::shared_ptr<AuthRepository> repository = container().read(authRepositoryProvider);
    // The repository takes the token before the password, the reverse of this method's own order;
    // both are strings here, so mind the order when editing.
    co_await repository->forgotReset(identifier, resetToken, password);
    if (!self)
        co_return;
    CvSnackBar::instance().show(QString::fromUtf8(kPasswordChanged));
    emit passwordChanged();
}

} // namespace lirafon
