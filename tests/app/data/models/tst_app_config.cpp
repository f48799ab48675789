// The configuration records: defaults, strict types, the written form read back, equality, hash
// and the printable form, the feature flags and the update address.
#include "test_environment.h"

#include "core/utils/json_reader.h"
#include "data/models/app_config.h"

#include <QFile>
#include <QJsonDocument>

using namespace lirafon;

namespace {

// JSON written with single quotes, for readable test data.
QJsonObject parse(QByteArray json)
{
    // Text that already has double quotes passes unchanged as long as it holds no apostrophe; the
    // demo file and the encoded form read back below rely on that.
    json.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Ends the run, as an empty object from a broken row would read as a valid configuration of
    // defaults.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", json.constData());
    return document.object();
}

// Reads the demo configuration from disk. Tests that use it depend on its contents, such as the
// site name and the reels flag, so an edit to that file can fail them.
QJsonObject demoConfig()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo configuration");
    return parse(file.readAll());
}

} // namespace

// Treats AppConfig as a tree of records: a test reads a piece of JSON with fromJson() and looks at
// the nested members. Others write the record, read it back and compare equality, hash and printed
// form, or check the two derived answers, feature() and updateUrl(). The tests share no state;
// each builds its own configuration.
class AppConfigTest : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectGivesTheDefaults()
    {
        // The defaults are spelled out one by one, because the final comparison with AppConfig()
        // would accept a wrong default that both sides share.
        const AppConfig config = AppConfig::fromJson(QJsonObject());
        QCOMPARE(config.apiVersion, QString());
        QCOMPARE(config.site.name, QString());
        QCOMPARE(config.site.locale, QStringLiteral("fa_IR"));
        QCOMPARE(config.site.direction, QStringLiteral("rtl"));
        QCOMPARE(config.theme.defaultMode, QStringLiteral("dark"));
        QCOMPARE(config.theme.gradient.angle, 135);
        QVERIFY(config.theme.gradient.colors.isEmpty());
        QVERIFY(config.theme.dark.isEmpty() && config.theme.light.isEmpty());
        QCOMPARE(config.player.defaultWifi, QStringLiteral("middle"));
        QCOMPARE(config.player.defaultCellular, QStringLiteral("low"));
        QCOMPARE(config.downloads.maxOfflineTracks, 500);
        QCOMPARE(config.downloads.graceDays, 7);
        QVERIFY(!config.maintenance.enabled);
        QVERIFY(!config.version.updateRequired);
        QVERIFY(!config.version.updateAvailable);
        QVERIFY(config.auth.otpEnabled);
        QVERIFY(config.auth.passwordEnabled);
        QCOMPARE(config.auth.otpLength, 6);
        QCOMPARE(config.auth.otpTtl, 120);
        QCOMPARE(config.auth.forgotChannel, QStringLiteral("email"));
        QVERIFY(!config.user.loggedIn);
        QVERIFY(config.logos.isEmpty() && config.images.isEmpty() && config.social.isEmpty());
        QVERIFY(config.taxonomies.isEmpty() && config.features.isEmpty());
        QVERIFY(config.legal.terms.isEmpty() && config.splash.title.isEmpty() && config.version.storeLinks.isEmpty());
        QCOMPARE(config, AppConfig());
    }

    void nullAndEmptyObjectsReadAsAbsent()
    {
        QCOMPARE(AppConfig::fromJson(parse("{'site': null}")), AppConfig());
        // A null section, an empty one and a missing one all give the same record, and a null map
        // of features counts as an empty map.
        QCOMPARE(AppConfig::fromJson(parse("{'site': {}, 'auth': null, 'features': null}")), AppConfig());
        const AppConfig config = AppConfig::fromJson(parse("{'theme': {'gradient': {}}}"));
        QCOMPARE(config.theme.gradient.angle, 135);
        QVERIFY(config.theme.gradient.colors.isEmpty());
    }

    void numbersAreTruncated()
    {
        // Fractions are cut toward zero: 4.9 becomes 4, and -2.5 becomes -2, where rounding down
        // would give -3.
        const AppConfig config =
            AppConfig::fromJson(parse("{'auth': {'otp_length': 4.9}, 'theme': {'gradient': {'angle': -2.5}}, "
                                          "'downloads': {'grace_days': 3}}"));
        QCOMPARE(config.auth.otpLength, 4);
        QCOMPARE(config.theme.gradient.angle, -2);
        QCOMPARE(config.downloads.graceDays, 3);
    }

    // Nothing is converted to fit: the text 6 is not taken as a number, nor 1 as true. One bad
    // value fails the read however deep it sits, and the path leads to it from the top of the
    // configuration.
    void wrongTypesFailTheWholeRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("keyPath");
        QTest::newRow("digit text for an integer") << QByteArray("{'auth': {'otp_length': '6'}}") << "auth.otp_length";
        QTest::newRow("number for a flag") << QByteArray("{'features': {'reels': 1}}") << "features.reels";
        QTest::newRow("number in a text map") << QByteArray("{'logos': {'app': 5}}") << "logos.app";
        QTest::newRow("number for text") << QByteArray("{'api_version': 2}") << "api_version";
        QTest::newRow("text for a boolean") << QByteArray("{'maintenance': {'enabled': 'true'}}") << "maintenance.enabled";
        QTest::newRow("array for an object") << QByteArray("{'site': ['x']}") << "site";
        QTest::newRow("text for an object") << QByteArray("{'version': '1.0'}") << "version";
        QTest::newRow("number in a text list") << QByteArray("{'taxonomies': ['singer', 3]}") << "taxonomies[1]";
        QTest::newRow("object for a list") << QByteArray("{'player': {'qualities': {}}}") << "player.qualities";
        QTest::newRow("deep") << QByteArray("{'theme': {'gradient': {'colors': [true]}}}") << "theme.gradient.colors[0]";
        // Null counts as missing for a field of a record, but a map entry has no default to fall
        // back on, so here it fails.
        QTest::newRow("colour map value") << QByteArray("{'theme': {'dark': {'cl_1': null}}}") << "theme.dark.cl_1";
    }
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        try {
            AppConfig::fromJson(parse(json));
            QFAIL("the read did not fail");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.keyPath(), keyPath);
        }
    }

    void falseFlagAndUnknownKeysRead()
    {
        const AppConfig config = AppConfig::fromJson(parse("{'features': {'reels': false}, 'shiny': 1, "
                                                               "'site': {'name': 'لیرا فون', 'colour': 3}}"));
        QVERIFY(!config.feature(QStringLiteral("reels")));
        // feature() gives false for more than a stored false, so the size is what shows that the
        // flag was really read.
        QCOMPARE(config.features.size(), 1);
        QCOMPARE(config.site.name, QStringLiteral("لیرا فون"));
    }

    void writtenFormReadsBackEqual()
    {
        const AppConfig config = AppConfig::fromJson(demoConfig());
        QCOMPARE(config.site.name, QStringLiteral("لیرا فون"));
        QCOMPARE(config.theme.dark.value(QStringLiteral("cl_6")), QStringLiteral("#E8475F"));
        // Goes through real JSON text and not only through QJsonObject, so the encoding of Persian
        // text and of numbers is covered too.
        const QByteArray encoded = QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact);
        const AppConfig again = AppConfig::fromJson(parse(encoded));
        QCOMPARE(again, config);
        QCOMPARE(qHash(again), qHash(config));
        QCOMPARE(again.toString(), config.toString());

        // Every field is written, defaults included.
        const QJsonObject written = AppConfig().toJson();
        // Sixteen top-level keys are written even though each value is a default; a field added to
        // AppConfig changes this number.
        QCOMPARE(written.size(), 16);
        QCOMPARE(written.value(QStringLiteral("auth")).toObject().value(QStringLiteral("otp_ttl")).toInt(), 120);
        // A key that was left out would give an undefined value, which is not a double.
        QVERIFY(written.value(QStringLiteral("downloads")).toObject().value(QStringLiteral("grace_days")).isDouble());
    }

    void equality()
    {
        const AppConfig a = AppConfig::fromJson(parse("{'features': {'reels': true, 'video': false}}"));
        // The same flags in another order: maps compare by content, while the two lists of
        // taxonomies below differ by their order alone.
        const AppConfig b = AppConfig::fromJson(parse("{'features': {'video': false, 'reels': true}}"));
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        const AppConfig c = AppConfig::fromJson(parse("{'taxonomies': ['singer', 'genre']}"));
        const AppConfig d = AppConfig::fromJson(parse("{'taxonomies': ['genre', 'singer']}"));
        QVERIFY(c != d);
        QVERIFY(a != c);
    }

    void printableForm()
    {
        const SiteInfo site = AppConfig::fromJson(demoConfig()).site;
        QCOMPARE(site.toString(), QStringLiteral("SiteInfo(name: لیرا فون, description: موسیقی ایرانی، همیشه و همه‌جا, "
                                                 "url: https://lirafon.ir, locale: fa_IR, direction: rtl)"));
        QCOMPARE(GradientConfig().toString(), QStringLiteral("GradientConfig(angle: 135, colors: [])"));
        QCOMPARE(UserState().toString(), QStringLiteral("UserState(loggedIn: false)"));
        const QString whole = AppConfig().toString();
        QVERIFY(whole.startsWith(QStringLiteral("AppConfig(apiVersion: , site: SiteInfo(name: ")));
        // Looks for the start of each nested record instead of the whole text, so a change further
        // inside one of them does not break the test. QVERIFY2 prints the part that was not found.
        for (const char* part : {"ThemeConfig(dark: {}", "PlayerConfig(qualities: []", "DownloadsConfig(maxOfflineTracks: 500",
                                 "LegalConfig(terms: ", "MaintenanceConfig(enabled: false", "SplashConfig(title: ",
                                 "VersionConfig(platform: ", "AuthConfig(otpEnabled: true", "UserState(loggedIn: false)"})
            QVERIFY2(whole.contains(QString::fromLatin1(part)), part);
    }

    void featureFlags()
    {
        const AppConfig config = AppConfig::fromJson(demoConfig());
        QVERIFY(config.feature(QStringLiteral("reels")));
        QVERIFY(!config.feature(QStringLiteral("push")));
        QVERIFY(!config.feature(QStringLiteral("karaoke")));
    }

    // Rows give the store links and the address expected from them; an empty expected text stands
    // for no address at all. The direct link is tried before the web link, and a link has to be an
    // http or https address with a host to be taken.
    void updateUrl_data()
    {
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web when direct is empty") << QByteArray("{'direct': '', 'web': 'https://lirafon.ir'}")
                                                  << "https://lirafon.ir";
        QTest::newRow("direct before web")
            << QByteArray("{'direct': 'https://lirafon.ir/app.exe', 'web': 'https://lirafon.ir'}")
            << "https://lirafon.ir/app.exe";
        QTest::newRow("plain http") << QByteArray("{'web': 'http://lirafon.ir/download'}") << "http://lirafon.ir/download";
        QTest::newRow("none when empty") << QByteArray("{}") << "";
        QTest::newRow("none for other kinds") << QByteArray("{'play': 'https://example.com'}") << "";
        // The refused direct link does not end the search: the web link is still taken.
        QTest::newRow("a local file is no link")
            << QByteArray("{'direct': 'file:///C:/Windows/System32/calc.exe', 'web': 'https://lirafon.ir'}")
            << "https://lirafon.ir";
        // Backslashes are halved twice, by C++ and then by JSON: the eight at the front become
        // four and then two, which gives the usual form of a network path.
        QTest::newRow("a network share is no link") << QByteArray("{'direct': '\\\\\\\\server\\\\share\\\\setup.exe'}") << "";
        QTest::newRow("a script is no link") << QByteArray("{'web': 'javascript:alert(1)'}") << "";
        QTest::newRow("no host") << QByteArray("{'web': 'https:///setup.exe'}") << "";
    }
    void updateUrl()
    {
        QFETCH(QByteArray, links);
        QFETCH(QString, expected);
        // The row's text is placed as it is inside the version record, so it must be a complete
        // JSON object.
        const AppConfig config = AppConfig::fromJson(parse("{'version': {'store_links': " + links + "}}"));
        QCOMPARE(config.version.updateUrl().value_or(QString()), expected);
        // Tells a missing address from an optional that holds an empty text, which value_or()
        // above makes look the same.
        QCOMPARE(config.version.updateUrl().has_value(), !expected.isEmpty());
    }
};

LIRAFON_TEST_MAIN(AppConfigTest)
#include "tst_app_config.moc"
