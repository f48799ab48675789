/*
 * Holds the stateless field checks for signing in, signing up and resetting a password, along with
 * the normalising and code extraction the screens share. Most checks pass a broken condition to
 * problemIf(), which turns it into the message or an empty string. Identifiers are normalised by
 * asSent() before their form is judged, whereas passwords are measured exactly as typed.
 */
#include "sign_in_rules.h"

#include "auth_texts.h"

#include "core/utils/formatters.h"

#include <QRegularExpression>

namespace lirafon {

using namespace auth_texts;

namespace {

QString problemIf(bool broken, const char* message)
{
    return broken ? QString::fromUtf8(message) : QString();
}

} // namespace

QString SignInRules::asSent(const QString& text)
{
    return latinDigits(text.trimmed());
}

QString SignInRules::identifierProblem(const QString& identifier)
{
    return problemIf(identifier.trimmed().isEmpty(), kFillThisField);
}

QString SignInRules::passwordProblem(const QString& password)
{
    // Not trimmed: spaces are part of a password, so one made only of spaces passes.
    return problemIf(password.isEmpty(), kEnterPassword);
}

QString SignInRules::firstNameProblem(const QString& name)
{
    return problemIf(name.trimmed().isEmpty(), kEnterFirstName);
}

QString SignInRules::lastNameProblem(const QString& name)
{
    return problemIf(name.trimmed().isEmpty(), kEnterLastName);
}

QString SignInRules::emailProblem(const QString& email)
{
    return problemIf(!hasAddressForm(email.trimmed()), kEnterValidEmail);
}

QString SignInRules::newPasswordProblem(const QString& password)
{
    return problemIf(password.size() < kMinimumPassword, kPasswordTooShort);
}

QString SignInRules::profileProblem(const QString& firstName, const QString& lastName, const QString& email,
                                    const QString& password)
{
    // The order of the tests decides which message is shown when several fields are wrong.
    if (firstName.trimmed().isEmpty())
        return QString::fromUtf8(kProfileFirstName);
    if (lastName.trimmed().isEmpty())
        return QString::fromUtf8(kProfileLastName);
    if (!hasAddressForm(email.trimmed()))
        return QString::fromUtf8(kProfileEmail);
    return problemIf(password.size() < kMinimumPassword, kProfilePassword);
}

QString SignInRules::extractCode(const QString& text, int length)
{
    // A length that is not positive cannot describe a code, so no pattern is built from it.
    if (length <= 0)
        return {};
    // \d would also take Persian and Arabic-Indic digits.
    const QRegularExpression pattern(QStringLiteral("(?<![0-9])([0-9]{%1})(?![0-9])").arg(length));
    // With length 4, "ref 56789 code 1234" gives "1234": the digits around each part of 56789 rule
    // it out. Without a match the capture is empty.
    return pattern.match(text).captured(1);
}

QString SignInRules::resetIdentifierProblem(const QString& identifier, bool smsAllowed)
{
    const QString sent = asSent(identifier);
    if (sent.isEmpty())
        return QString::fromUtf8(smsAllowed ? kWriteEmailOrMobile : kWriteEmail);
    // smsAllowed widens the accepted forms and picks the matching text, so a mobile number is
    // refused with the e-mail message when it is off.
    if (isEmail(sent) || (smsAllowed && isMobile(sent)))
        return {};
    return QString::fromUtf8(smsAllowed ? kInvalidEmailOrMobile : kInvalidEmail);
}

QString SignInRules::resetCodeProblem(const QString& code, int length)
{
    // Only a code that is too short is reported: with length 4, "123" is and "12345" is not.
    return problemIf(code.trimmed().size() < length, kCodeIncomplete);
}

QString SignInRules::resetPasswordProblem(const QString& password)
{
    return problemIf(password.size() < kMinimumPassword, kNewPasswordTooShort);
}

QString SignInRules::confirmationProblem(const QString& password, const QString& confirmation)
{
    return problemIf(password != confirmation, kPasswordsDiffer);
}

bool SignInRules::isEmail(const QString& text)
{
    return text.contains(u'@') && text.contains(u'.');
}

bool SignInRules::isMobile(const QString& text)
{
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]"));
    // "+98 900 000 0000" becomes 989000000000, which is 12 digits starting with 98, and passes.
    // The copy is needed because remove() edits in place.
    const QString digits = QString(text).remove(nonDigits);
    switch (digits.size()) {
    case 11: return digits.startsWith(QLatin1String("09"));
    case 10: return digits.startsWith(u'9');
    case 12: return digits.startsWith(QLatin1String("98"));
    default: return false;
    }
}

bool SignInRules::hasAddressForm(const QString& email)
{
    // Differs from isEmail(): "a@b" passes here but not there, and "@a.b" the other way round.
    return email.contains(u'@') && !email.startsWith(u'@');
}

} // namespace lirafon
