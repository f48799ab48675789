// The sign-in screen's state: one identifier, then the service says whether a password, a new
// account or a code by SMS comes next. The screen's fields stay in QML; every request reads them
// as typed, and what is trimmed is trimmed here.
#pragma once

#include "auth_screen_state.h"

#include "data/models/auth_results.h"
#include "core/state/state.h"

#include <optional>

namespace lirafon {

class LoginScreenState : public lirafon::AuthScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY stepChanged)
    Q_PROPERTY(bool otpOffered READ otpOffered NOTIFY otpOfferedChanged)

public:
    enum class Step { Identifier, Password, Signup };
    Q_ENUM(Step)

    explicit LoginScreenState(QObject* parent = nullptr);

    Step step() const { return m_step; }
    QString actionLabel() const;
    // The password step offers a code by SMS when the configuration allows it (or is not loaded)
    // and the identifier is a mobile number.
    bool otpOffered() const;

    // The first step's submit: an identifier of only spaces is reported here and nothing is sent.
    Q_INVOKABLE void submitIdentifier(const QString& identifier);
    Q_INVOKABLE void submitPassword(const QString& identifier, const QString& password);
    Q_INVOKABLE void submitSignup(const QString& identifier, const QString& firstName, const QString& lastName,
                                  const QString& email, const QString& password);
    // The password step's "sign in with a code by SMS".
    Q_INVOKABLE void requestOtp(const QString& identifier);
    // Back to the identifier step; the screen empties the password field.
    Q_INVOKABLE void back();
    // The reset screen's location for what the user typed.
    Q_INVOKABLE static QString forgotLocation(const QString& identifier);

signals:
    void stepChanged();
    void otpOfferedChanged();

protected:
    void opened() override;

private:
    QCoro::Task<> checkIdentifier(QString identifier);
    QCoro::Task<> sendOtp(QString mobile);
    void setStep(Step step);

    Step m_step = Step::Identifier;
    std::optional<IdentifierCheck> m_lastCheck;
    bool m_otpEnabled = true;
    ProviderSubscription m_config;
};

} // namespace lirafon
