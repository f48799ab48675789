// What the sign-in endpoints answer besides a new session.
#pragma once

#include "app_user.h"

#include "core/utils/record_fields.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// The answer to "who is this identifier": its kind and the step the service asks for next.
struct IdentifierCheck {
    Q_GADGET
    QML_VALUE_TYPE(identifierCheck)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString next MEMBER next)
    Q_PROPERTY(bool isMobile READ isMobile)
    Q_PROPERTY(bool needsOtp READ needsOtp)

public:
    QString type;                               // "mobile", …; "" when not given
    QString next = QStringLiteral("password");  // "password", "otp" or "register"

    LIRAFON_RECORD(IdentifierCheck)
    static void fields(auto& field)
    {
        field("type", &IdentifierCheck::type);
        field("next", &IdentifierCheck::next);
    }

    bool isMobile() const { return type == QLatin1String("mobile"); }
    bool needsOtp() const { return next == QLatin1String("otp"); }
};

// A code sent by SMS: where it went, when another may be asked for, and in development the code.
struct OtpChallenge {
    Q_GADGET
    QML_VALUE_TYPE(otpChallenge)
    Q_PROPERTY(QString devCode READ devCodeText)
    Q_PROPERTY(QString masked MEMBER masked)
    Q_PROPERTY(qint64 retryAfter MEMBER retryAfter)

public:
    std::optional<QString> devCode;
    QString masked;
    qint64 retryAfter = 120;   // seconds

    LIRAFON_RECORD(OtpChallenge)
    static void fields(auto& field)
    {
        field("dev_code", &OtpChallenge::devCode, anyValueAsText);
        field("masked", &OtpChallenge::masked);
        field("retry_after", &OtpChallenge::retryAfter);
    }

private:
    QString devCodeText() const { return devCode.value_or(QString()); }
};

// A verified code: either the user of the new session, or a sign-up token when the account still
// needs a profile.
struct OtpResult {
    Q_GADGET
    QML_VALUE_TYPE(otpResult)
    Q_PROPERTY(bool needsProfile READ needsProfile)
    Q_PROPERTY(QString signupToken READ signupTokenText)

public:
    std::optional<AppUser> user;
    std::optional<QString> signupToken;

    LIRAFON_RECORD(OtpResult)
    static void fields(auto& field)
    {
        field("user", &OtpResult::user);
        field("signup_token", &OtpResult::signupToken, anyValueAsText);
    }

    bool needsProfile() const { return !user && signupToken && !signupToken->isEmpty(); }

private:
    QString signupTokenText() const { return signupToken.value_or(QString()); }
};

// Where a password-reset code went.
struct ForgotChannel {
    Q_GADGET
    QML_VALUE_TYPE(forgotChannel)
    Q_PROPERTY(QString masked MEMBER masked)
    Q_PROPERTY(QString devCode READ devCodeText)

public:
    QString masked;
    std::optional<QString> devCode;

    LIRAFON_RECORD(ForgotChannel)
    static void fields(auto& field)
    {
        field("masked", &ForgotChannel::masked);
        field("dev_code", &ForgotChannel::devCode, anyValueAsText);
    }

private:
    QString devCodeText() const { return devCode.value_or(QString()); }
};

} // namespace lirafon
