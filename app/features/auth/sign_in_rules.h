// The checks of the sign-in screens' fields: each answers the message to show, or "" when the
// text passes. The screens' forms validate only when the user submits.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class SignInRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kMinimumPassword = 6;
    // The length of a code while no configuration is loaded.
    static constexpr int kDefaultCodeLength = 4;

    // An identifier, code or mobile number as the screens check and send it: trimmed, with every
    // digit in ASCII.
    static QString asSent(const QString& text);

    // Sign-in screen.
    Q_INVOKABLE static QString identifierProblem(const QString& identifier);
    Q_INVOKABLE static QString passwordProblem(const QString& password);
    Q_INVOKABLE static QString firstNameProblem(const QString& name);
    Q_INVOKABLE static QString lastNameProblem(const QString& name);
    Q_INVOKABLE static QString emailProblem(const QString& email);
    Q_INVOKABLE static QString newPasswordProblem(const QString& password);

    // SMS code screen: the first rule the profile of a new number breaks.
    Q_INVOKABLE static QString profileProblem(const QString& firstName, const QString& lastName, const QString& email,
                                              const QString& password);
    // The first run of exactly `length` ASCII digits with no ASCII digit right before or after it,
    // or "".
    Q_INVOKABLE static QString extractCode(const QString& text, int length);

    // Password reset screen; `smsAllowed` when a mobile number may be typed besides an e-mail.
    Q_INVOKABLE static QString resetIdentifierProblem(const QString& identifier, bool smsAllowed);
    Q_INVOKABLE static QString resetCodeProblem(const QString& code, int length);
    Q_INVOKABLE static QString resetPasswordProblem(const QString& password);
    Q_INVOKABLE static QString confirmationProblem(const QString& password, const QString& confirmation);
    // An at sign and a full stop, anywhere.
    static bool isEmail(const QString& text);
    // 11 digits from "09", 10 from "9" or 12 from "98", once everything but ASCII digits is removed
    // (after asSent, so Persian and Arabic-Indic digits count as well).
    static bool isMobile(const QString& text);

private:
    // An at sign, but not at the start.
    static bool hasAddressForm(const QString& email);
};

} // namespace lirafon
