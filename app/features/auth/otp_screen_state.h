// The SMS code screen's state: the code typed, filled in from the development code, the clipboard
// or an incoming SMS, verified as soon as it is complete; a new number then gives its profile on
// the same screen. A countdown says when another code may be asked for.
#pragma once

#include "auth_screen_state.h"

#include "core/state/state.h"

#include <QTimer>

#include <optional>

namespace lirafon {

class OtpScreenState : public lirafon::AuthScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mobile MEMBER m_mobile NOTIFY inputsChanged)
    Q_PROPERTY(int retryAfter MEMBER m_retryAfter NOTIFY inputsChanged)
    Q_PROPERTY(QString devCode MEMBER m_devCode NOTIFY inputsChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(int codeLength READ codeLength NOTIFY codeLengthChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(QString resendLabel READ resendLabel NOTIFY secondsLeftChanged)
    Q_PROPERTY(bool profileStep READ profileStep NOTIFY profileStepChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY profileStepChanged)

public:
    explicit OtpScreenState(QObject* parent = nullptr);

    QString code() const { return m_code; }
    int codeLength() const { return m_codeLength; }
    int secondsLeft() const { return m_secondsLeft; }
    QString resendLabel() const;
    bool profileStep() const { return m_signupToken.has_value(); }
    QString actionLabel() const;

    // A change the user made to the code field; a complete code is verified at once.
    Q_INVOKABLE void codeEdited(const QString& text);
    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    // The profile of a new number: checked here first, then the account is created.
    Q_INVOKABLE void complete(const QString& firstName, const QString& lastName, const QString& email,
                              const QString& password);
    // Takes a code from the clipboard when the field is empty; run when the screen opens and
    // whenever the application becomes active again.
    Q_INVOKABLE void tryClipboard();

signals:
    void inputsChanged();
    void codeChanged();
    void codeLengthChanged();
    void secondsLeftChanged();
    void profileStepChanged();

protected:
    void opened() override;

private:
    QCoro::Task<> verifyCode(QString code);
    QCoro::Task<> requestAnotherCode();
    void onSms(const QString& message);
    void startCountdown(int seconds);
    void tick();
    void setCode(const QString& code);
    void followConfig();

    QString m_mobile;
    int m_retryAfter = 120;
    QString m_devCode;
    QString m_code;
    int m_codeLength = 4;
    int m_secondsLeft = 0;
    std::optional<QString> m_signupToken;
    std::optional<QString> m_lastClipboardText;
    QTimer m_countdown;
    ProviderSubscription m_config;
};

} // namespace lirafon
