// The password reset screen's state: ask for a code for the account, enter it, set a new
// password; then the screen closes and the sign-in screen below tells the user to sign in.
#pragma once

#include "auth_screen_state.h"

#include "data/models/auth_results.h"
#include "core/state/state.h"

#include <optional>

namespace lirafon {

class ForgotPasswordScreenState : public lirafon::AuthScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(QString maskedDestination READ maskedDestination NOTIFY channelChanged)
    Q_PROPERTY(bool smsAllowed READ smsAllowed NOTIFY configChanged)
    Q_PROPERTY(int codeLength READ codeLength NOTIFY configChanged)

public:
    enum class Step { Request, Verify, Reset };
    Q_ENUM(Step)

    explicit ForgotPasswordScreenState(QObject* parent = nullptr);

    Step step() const { return m_step; }
    QString code() const { return m_code; }
    QString maskedDestination() const { return m_channel ? m_channel->masked : QString(); }
    // A mobile number may be typed besides an e-mail unless the configuration (or its absence)
    // says e-mail.
    bool smsAllowed() const;
    int codeLength() const;

    // The request of a code, also the verify step's "send again"; the form is checked by the
    // screen first.
    Q_INVOKABLE void request(const QString& identifier);
    Q_INVOKABLE void verify(const QString& identifier, const QString& code);
    Q_INVOKABLE void reset(const QString& identifier, const QString& password);
    // One step back; on the first step the screen closes itself.
    Q_INVOKABLE void back();
    // What the user typed into the code field.
    Q_INVOKABLE void setCode(const QString& code);

signals:
    void stepChanged();
    void codeChanged();
    void channelChanged();
    void configChanged();
    // The new password is set: the screen closes.
    void passwordChanged();

protected:
    void opened() override;

private:
    QCoro::Task<> requestCode(QString identifier);
    QCoro::Task<> verifyCode(QString identifier, QString code);
    QCoro::Task<> setNewPassword(QString identifier, QString password, QString resetToken);
    void setStep(Step step);

    Step m_step = Step::Request;
    QString m_code;
    QString m_resetToken;
    std::optional<ForgotChannel> m_channel;
    ProviderSubscription m_config;
};

} // namespace lirafon
