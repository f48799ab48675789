// The checks of the sign-in screens' fields and the code found in a text.
#include "test_environment.h"

#include "features/auth/auth_texts.h"
#include "features/auth/sign_in_rules.h"

using namespace lirafon;
using namespace lirafon::auth_texts;

namespace {

// Decodes a message constant as UTF-8, so that expected values have the QString type the rules
// return and compare with them directly.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// QtTest runs each slot once per row of the slot named like it with _data added, and a slot
// without such a table once. A problem is the message to show, and an empty string means the input
// is accepted.
class TestSignInRules : public QObject {
    Q_OBJECT

private slots:
    void signInFields_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("problem");
        // Spaces alone count as an empty field here, unlike in the password row below, where a
        // single space is a valid entry.
        QTest::newRow("identifier of spaces") << "identifier" << "   " << text(kFillThisField);
        QTest::newRow("identifier") << "identifier" << " sara " << "";
        QTest::newRow("empty password") << "password" << "" << text(kEnterPassword);
        QTest::newRow("password of a space") << "password" << " " << "";
        QTest::newRow("first name of spaces") << "firstName" << "  " << text(kEnterFirstName);
        QTest::newRow("last name of spaces") << "lastName" << "\t" << text(kEnterLastName);
        QTest::newRow("e-mail with an at sign after a character") << "email" << " s@x " << "";
        // The input has the at sign at index 1, but at index 0 once the leading space is trimmed.
        // The refusal shows that trimming comes before the position check.
        QTest::newRow("e-mail beginning with the at sign") << "email" << " @x.ir" << text(kEnterValidEmail);
        QTest::newRow("e-mail without an at sign") << "email" << "sara.ir" << text(kEnterValidEmail);
        // The three rows fix the minimum at 6 characters: 5 digits fail, 6 pass, and 5 digits with
        // a trailing space pass because a new password is not trimmed.
        QTest::newRow("new password of 5") << "newPassword" << "12345" << text(kPasswordTooShort);
        QTest::newRow("new password of 6") << "newPassword" << "123456" << "";
        QTest::newRow("new password of 5 and a space") << "newPassword" << "12345 " << "";
    }

    void signInFields()
    {
        QFETCH(QString, rule);
        QFETCH(QString, input);
        QFETCH(QString, problem);
        // The table names a rule by its key here. A row whose name has no entry would get a null
        // function pointer from value() and crash at the call, so a new rule needs its entry
        // before its rows.
        const QHash<QString, QString (*)(const QString&)> rules{
            {"identifier", &SignInRules::identifierProblem}, {"password", &SignInRules::passwordProblem},
            {"firstName", &SignInRules::firstNameProblem},   {"lastName", &SignInRules::lastNameProblem},
            {"email", &SignInRules::emailProblem},           {"newPassword", &SignInRules::newPasswordProblem},
        };
        QCOMPARE(rules.value(rule)(input), problem);
    }

    void profileRulesApplyInOrder_data()
    {
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<QString>("problem");
        // All four fields are wrong in this row, and the next one has three wrong, so the single
        // expected message shows which rule is asked first.
        QTest::newRow("no first name, bad e-mail") << QStringList{" ", "", "bad", ""} << text(kProfileFirstName);
        QTest::newRow("no last name") << QStringList{"سارا", " ", "bad", ""} << text(kProfileLastName);
        QTest::newRow("no e-mail") << QStringList{"سارا", "رضایی", "  ", "123456"} << text(kProfileEmail);
        QTest::newRow("e-mail from the at sign") << QStringList{"سارا", "رضایی", "@x.ir", "123456"} << text(kProfileEmail);
        QTest::newRow("password of 5") << QStringList{"سارا", "رضایی", "s@x.ir", "12345"} << text(kProfilePassword);
        QTest::newRow("complete") << QStringList{"سارا", "رضایی", "s@x.ir", "123456"} << "";
    }

    void profileRulesApplyInOrder()
    {
        QFETCH(QStringList, profile);
        QFETCH(QString, problem);
        // Each row must hold exactly four entries in this order: first name, last name, e-mail and
        // password.
        QCOMPARE(SignInRules::profileProblem(profile[0], profile[1], profile[2], profile[3]), problem);
    }

    void findsTheCodeInAText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("code");
        QTest::newRow("between words") << "کد شما: 123456 است" << 6 << "123456";
        QTest::newRow("glued to letters") << "code123456." << 6 << "123456";
        // A run of 7 digits gives nothing for length 6: neither 123456 nor 234567 is cut out of
        // it.
        QTest::newRow("one digit too many") << "1234567" << 6 << "";
        // The search goes on past a run of the wrong length: 1234567 is skipped and 7654 has
        // exactly 4 digits.
        QTest::newRow("a later run of the length") << "1234567 and 7654" << 4 << "7654";
        QTest::newRow("four of the default length") << "رمز 4821" << 4 << "4821";
        QTest::newRow("Persian digits are not digits") << "۱۲۳۴۵۶" << 6 << "";
        // The Persian digits on both sides act like letters, so the run between them is still 6
        // long.
        QTest::newRow("Persian digits do not bound a run") << "۱123456۲" << 6 << "123456";
        QTest::newRow("nothing") << "" << 6 << "";
    }

    void findsTheCodeInAText()
    {
        QFETCH(QString, message);
        QFETCH(int, length);
        QFETCH(QString, code);
        QCOMPARE(SignInRules::extractCode(message, length), code);
    }

    void resetIdentifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("smsAllowed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty, e-mail only") << " " << false << text(kWriteEmail);
        QTest::newRow("empty, with SMS") << "" << true << text(kWriteEmailOrMobile);
        QTest::newRow("e-mail") << "sara@lirafon.ir" << false << "";
        QTest::newRow("full stop before the at sign") << "a.b@c" << false << "";
        // The same number passes in the next row, so only the SMS flag decides whether a mobile
        // number is accepted.
        QTest::newRow("mobile refused without SMS") << "09121234567" << false << text(kInvalidEmail);
        QTest::newRow("11 digits from 09") << "09121234567" << true << "";
        QTest::newRow("10 digits from 9") << "9121234567" << true << "";
        // The plus sign and the spaces are not counted, which leaves 989121234567, 12 digits
        // starting with 98.
        QTest::newRow("12 digits from 98") << "+98 912 123 4567" << true << "";
        QTest::newRow("with dashes") << "0912-123-4567" << true << "";
        // The length and the first digits must agree: 10 digits are accepted from 9, but this
        // number starts with 0 and is one short of the 11 that 09 needs.
        QTest::newRow("10 digits from 09") << "0912123456" << true << text(kInvalidEmailOrMobile);
        QTest::newRow("13 digits") << "0989121234567" << true << text(kInvalidEmailOrMobile);
        QTest::newRow("Persian digits") << "۰۹۱۲۱۲۳۴۵۶۷" << true << "";
        QTest::newRow("Arabic-Indic digits with spaces") << "٠٩١٢ ١٢٣ ٤٥٦٧" << true << "";
        // Persian digits follow the same length rule as Latin ones, so 10 of them from 09 are
        // refused too.
        QTest::newRow("Persian digits, 10 from 09") << "۰۹۱۲۱۲۳۴۵۶" << true << text(kInvalidEmailOrMobile);
        QTest::newRow("user name") << "sara" << true << text(kInvalidEmailOrMobile);
    }

    void resetIdentifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, smsAllowed);
        QFETCH(QString, problem);
        QCOMPARE(SignInRules::resetIdentifierProblem(identifier, smsAllowed), problem);
    }

    void resetCodeAndPasswords()
    {
        // The text is 5 characters long but only 3 without its outer spaces, which is short of the
        // 4 asked for.
        QCOMPARE(SignInRules::resetCodeProblem(" 123 ", 4), text(kCodeIncomplete));
        // Only the length is checked: four characters pass although none of them is a digit.
        QCOMPARE(SignInRules::resetCodeProblem("ab-d", 4), QString());
        QCOMPARE(SignInRules::resetPasswordProblem("12345"), text(kNewPasswordTooShort));
        QCOMPARE(SignInRules::resetPasswordProblem("123456"), QString());
        QCOMPARE(SignInRules::confirmationProblem("123456", "123457"), text(kPasswordsDiffer));
        QCOMPARE(SignInRules::confirmationProblem("123456", "123456"), QString());
    }
};

// The moc output is included after this line because a class with Q_OBJECT declared in a .cpp file
// needs its meta-object code in the same translation unit.
LIRAFON_TEST_MAIN(TestSignInRules)
#include "tst_sign_in_rules.moc"
