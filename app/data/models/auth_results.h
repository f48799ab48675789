// What the sign-in endpoints answer besides a new session.
#pragma once

#include "app_user.h"

#include <QObject>
#include <QString>

#include <optional>

namespace lirafon {

// The answer to "who is this identifier": its kind and the step the service asks for next.
struct IdentifierCheck {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString next MEMBER next)
    Q_PROPERTY(bool isMobile READ isMobile)
    Q_PROPERTY(bool needsOtp READ needsOtp)

public:
    QString type;                               // "mobile", …; "" when not given
    QString next = QStringLiteral("password");  // "password", "otp" or "register"

    bool isMobile() const { return type == QLatin1String("mobile"); }
    bool needsOtp() const { return next == QLatin1String("otp"); }
    bool operator==(const IdentifierCheck&) const = default;
};

// A code sent by SMS: where it went, when another may be asked for, and in development the code.
struct OtpChallenge {
    Q_GADGET
    Q_PROPERTY(QString devCode READ devCodeText)
    Q_PROPERTY(QString masked MEMBER masked)
    Q_PROPERTY(qint64 retryAfter MEMBER retryAfter)

public:
    std::optional<QString> devCode;
    QString masked;
    qint64 retryAfter = 120;   // seconds

    bool operator==(const OtpChallenge&) const = default;

private:
    QString devCodeText() const { return devCode.value_or(QString()); }
};

// A verified code: either the user of the new session, or a sign-up token when the account still
// needs a profile.
struct OtpResult {
    Q_GADGET
    Q_PROPERTY(bool needsProfile READ needsProfile)
    Q_PROPERTY(QString signupToken READ signupTokenText)

public:
    std::optional<AppUser> user;
    std::optional<QString> signupToken;

    bool needsProfile() const { return !user && signupToken && !signupToken->isEmpty(); }
    bool operator==(const OtpResult&) const = default;

private:
    QString signupTokenText() const { return signupToken.value_or(QString()); }
};

// Where a password-reset code went.
struct ForgotChannel {
    Q_GADGET
    Q_PROPERTY(QString masked MEMBER masked)
    Q_PROPERTY(QString devCode READ devCodeText)

public:
    QString masked;
    std::optional<QString> devCode;

    bool operator==(const ForgotChannel&) const = default;

private:
    QString devCodeText() const { return devCode.value_or(QString()); }
};

} // namespace lirafon
