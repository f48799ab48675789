// The user record: strict reading, written form, printable form, shown name and initials.
#include "test_environment.h"

#include "core/utils/json_reader.h"
#include "data/models/app_user.h"

#include <QJsonDocument>

using namespace lirafon;

namespace {

// JSON written with single quotes, for readable test data.
QJsonObject parse(QByteArray json)
{
    // Rows must be valid JSON: text that does not parse comes back as an empty object, which would
    // read as a user of defaults.
    json.replace('\'', '"');
    return QJsonDocument::fromJson(json).object();
}

// Takes the three members that the rows for the shown name vary; the others keep their defaults.
AppUser named(const QString& displayName, const QString& nickname = {}, const QString& username = {})
{
    AppUser user;
    user.displayName = displayName;
    user.nickname = nickname;
    user.username = username;
    return user;
}

} // namespace

// Reads AppUser from JSON, writes it back and compares, then checks the name and initials derived
// from it. The rows for those two build users directly through named(), so they do not depend on
// the reader.
class AppUserTest : public QObject {
    Q_OBJECT

private slots:
    void readsAndWrites()
    {
        const AppUser user = AppUser::fromJson(parse(
            "{'id': 42.7, 'username': 'sara', 'display_name': 'سارا رحیمی', 'email': 'sara@lirafon.ir', "
            "'phone': '09121234567', 'profile_public': true, 'registered_at': '2024-01-05T10:00:00Z', 'extra': [1]}"));
        QCOMPARE(user.id, 42);
        QCOMPARE(user.displayName, QStringLiteral("سارا رحیمی"));
        QVERIFY(user.profilePublic);
        QCOMPARE(user.city, QString());
        // Does not use parse(), whose quote swap is meant for the test rows and would alter an
        // apostrophe in the written text.
        const AppUser again = AppUser::fromJson(QJsonDocument::fromJson(QJsonDocument(user.toJson()).toJson()).object());
        QCOMPARE(again, user);
        QCOMPARE(qHash(again), qHash(user));
        QCOMPARE(AppUser::fromJson(QJsonObject()), AppUser());
    }

    void wrongTypesFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text id") << QByteArray("{'id': '42'}");
        QTest::newRow("number name") << QByteArray("{'username': 7}");
        QTest::newRow("text flag") << QByteArray("{'profile_public': 'yes'}");
    }
    void wrongTypesFail()
    {
        QFETCH(QByteArray, json);
        // Only the kind of exception is checked here, not the key path.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, AppUser::fromJson(parse(json)));
    }

    void printableForm()
    {
        AppUser user;
        user.id = 7;
        user.username = QStringLiteral("sara");
        QCOMPARE(user.toString(), QStringLiteral("AppUser(id: 7, username: sara, displayName: , nickname: , email: , "
                                                 "phone: , avatar: , description: , city: , profilePublic: false, "
                                                 "registeredAt: )"));
    }

    void shownNameAndInitials_data()
    {
        QTest::addColumn<AppUser>("user");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << named(QStringLiteral("سارا رحیمی")) << QStringLiteral("سارا رحیمی")
                                   << QStringLiteral("سر");
        // Only the first two words give initials, so Karimi adds nothing. The double space stays
        // in the shown name but does not count as an empty word.
        QTest::newRow("three words") << named(QStringLiteral("Ali  Reza Karimi")) << QStringLiteral("Ali  Reza Karimi")
                                     << QStringLiteral("AR");
        QTest::newRow("one word") << named(QStringLiteral("مهسا")) << QStringLiteral("مهسا") << QStringLiteral("م");
        // A display name that is an email address gives way to the nickname; without a nickname,
        // the next row shows the part before the @ sign.
        QTest::newRow("nickname when the name is an address")
            << named(QStringLiteral("sara@lirafon.ir"), QStringLiteral("سارا")) << QStringLiteral("سارا")
            << QStringLiteral("س");
        QTest::newRow("address local part") << named(QStringLiteral("sara.r@lirafon.ir")) << QStringLiteral("sara.r")
                                            << QStringLiteral("s");
        QTest::newRow("user name when no display name")
            << named(QString(), QString(), QStringLiteral("reza@mail.ir")) << QStringLiteral("reza") << QStringLiteral("r");
        QTest::newRow("empty") << named(QString()) << QString() << QString::fromUtf8(kNoInitials);
        // Spaces are shown as they are, but they hold no word, so the initials fall back to
        // kNoInitials.
        QTest::newRow("blank") << named(QStringLiteral("   ")) << QStringLiteral("   ") << QString::fromUtf8(kNoInitials);
        // The letter and the combining accent U+0301 are two UTF-16 units but one visible
        // character; taking the first unit alone would drop the accent.
        QTest::newRow("whole grapheme") << named(QStringLiteral("e\u0301lise")) << QStringLiteral("e\u0301lise")
                                        << QStringLiteral("e\u0301");
    }
    void shownNameAndInitials()
    {
        QFETCH(AppUser, user);
        QFETCH(QString, shown);
        QFETCH(QString, initials);
        QCOMPARE(user.shownName(), shown);
        QCOMPARE(user.initials(), initials);
    }
};

LIRAFON_TEST_MAIN(AppUserTest)
#include "tst_app_user.moc"
