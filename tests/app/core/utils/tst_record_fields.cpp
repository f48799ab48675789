// The field tables behind every record: defaults from the members' initialisers, strict reading
// through every plain form, the two codecs, the printable form, hashing as a container key, and
// reading over defaults that only the caller knows. The records here hold every field type a
// table reads and writes.
#include "record_checks.h"
#include "test_environment.h"

#include "core/utils/record_fields.h"

#include <QHash>
#include <QJsonDocument>
#include <QSet>

using namespace lirafon;

namespace record_fields_test {

// Checks the record machinery with two records made for the purpose, Artist nested inside Release.
// Each record lists its JSON keys and members once in fields(), and the tests read, write, print,
// compare and hash records declared that way. Reading starts from the members' initialisers, or
// from a record the caller passes, and overwrites what the JSON holds; a value of the wrong type
// throws JsonTypeError with the path of its key. The JSON in the tests is written with single
// quotes and goes through object() first.
struct Artist {
    qint64 id = 0;
    QString name;

    LIRAFON_RECORD(Artist)
    static void fields(auto& field)
    {
        field("id", &Artist::id);
        field("name", &Artist::name);
    }
};

// Holds a member for each form under test: plain values, lists, maps, a nested record, optionals
// and free-form values. The tests depend on the initialisers, so a changed default here also
// changes the JSON and printed text they expect.
struct Release {
    QString title;
    QString kind = QStringLiteral("single");
    bool explicitLyrics = false;
    qint64 durationMs = 0;
    double rating = 0;
    // A default that is not empty lets a test tell a missing key, which keeps pop, from an empty
    // list in the JSON, which replaces it.
    QStringList genres = {QStringLiteral("pop")};
    QMap<QString, QString> links;
    QMap<QString, bool> badges;
    Artist artist;
    std::optional<Artist> composer;
    QList<Artist> featured;
    std::optional<QString> code;
    QString note;
    QVariantMap extra;

    LIRAFON_RECORD(Release)
    static void fields(auto& field)
    {
        // The printed form expected below lists the fields in this order, which is also the order
        // of the members.
        field("title", &Release::title);
        field("kind", &Release::kind);
        field("explicit_lyrics", &Release::explicitLyrics);
        field("duration_ms", &Release::durationMs);
        field("rating", &Release::rating);
        field("genres", &Release::genres);
        field("links", &Release::links);
        field("badges", &Release::badges);
        field("artist", &Release::artist);
        field("composer", &Release::composer);
        field("featured", &Release::featured);
        // Takes any JSON value and keeps its text, so the number 2.5 is read as the text 2.5,
        // where title would fail on a number.
        field("code", &Release::code, anyValueAsText);
        // Affects writing only: an empty note gets no key at all, while a number sent for it still
        // fails the read.
        field("note", &Release::note, omittedWhenEmpty);
        field("extra", &Release::extra, omittedWhenEmpty);
    }
};

LIRAFON_RECORD_FUNCTIONS(Artist)
LIRAFON_RECORD_FUNCTIONS(Release)

// JSON written with single quotes, which keeps the test rows readable.
QJsonObject object(const char* json)
{
    // The swap touches each apostrophe in the row, so a text value in a row cannot contain one.
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray(json).replace('\'', '"'), &error);
    // Stops the run, since a mistyped row would otherwise read as an empty object and could pass
    // as a record of defaults.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in a test row: %s", json);
    return document.object();
}

} // namespace record_fields_test

using namespace record_fields_test;

// QTest stores row values through QMetaType, and this makes the optional usable as a column. The
// macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(std::optional<QString>)

class RecordFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void missingKeysAndNullsKeepTheInitialisers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty object") << QByteArray("{}");
        // Names all fourteen keys of the table; a field added to Release is covered by this row
        // only once its key is added too.
        QTest::newRow("every key null")
            << QByteArray("{'title': null, 'kind': null, 'explicit_lyrics': null, 'duration_ms': null, 'rating': null, "
                          "'genres': null, 'links': null, 'badges': null, 'artist': null, 'composer': null, "
                          "'featured': null, 'code': null, 'note': null, 'extra': null}");
        QTest::newRow("unknown keys") << QByteArray("{'shiny': [1, 2], 'artist': {'born': 1350}}");
    }
    void missingKeysAndNullsKeepTheInitialisers()
    {
        QFETCH(QByteArray, json);
        const Release release = Release::fromJson(object(json.constData()));
        QCOMPARE(release, Release());
        // The comparison above would also hold if both sides had lost their initialisers, so these
        // defaults are checked against literal values.
        QCOMPARE(release.kind, QStringLiteral("single"));
        QCOMPARE(release.genres, QStringList{QStringLiteral("pop")});
        QVERIFY(!release.code.has_value());
    }

    void readsEveryPlainForm()
    {
        const Release release = Release::fromJson(object(
            "{'title': 'بهار', 'kind': 'album', 'explicit_lyrics': true, 'duration_ms': 215000.9, 'rating': 4.5,"
            " 'genres': [], 'links': {'site': 'https://example.ir/r/1'}, 'badges': {'new': true, 'hot': false},"
            " 'artist': {'id': 12, 'name': 'سارا'}, 'composer': {'id': 4}, 'featured': [{'name': 'نیما'}, {}],"
            " 'code': 'A-1', 'note': 'زنده', 'extra': {'plays': 3, 'tags': ['x']}}"));
        QCOMPARE(release.title, QStringLiteral("بهار"));
        QCOMPARE(release.kind, QStringLiteral("album"));
        QVERIFY(release.explicitLyrics);
        // 215000.9 loses its fraction and is not rounded up to 215001.
        QCOMPARE(release.durationMs, 215000);
        QCOMPARE(release.rating, 4.5);
        QVERIFY(release.genres.isEmpty());
        QCOMPARE(release.links, (QMap<QString, QString>{{"site", "https://example.ir/r/1"}}));
        QCOMPARE(release.badges, (QMap<QString, bool>{{"new", true}, {"hot", false}}));
        QCOMPARE(release.artist, (Artist{12, QStringLiteral("سارا")}));
        // Only the id was sent, so the name stays at its default inside a composer that now
        // exists.
        QCOMPARE(release.composer, std::optional(Artist{4, QString()}));
        QCOMPARE(release.featured, (QList<Artist>{{0, QStringLiteral("نیما")}, {}}));
        QCOMPARE(release.code, std::optional(QStringLiteral("A-1")));
        QCOMPARE(release.note, QStringLiteral("زنده"));
        QCOMPARE(release.extra.value(QStringLiteral("plays")).toInt(), 3);
        QCOMPARE(release.extra.value(QStringLiteral("tags")).toList(), QVariantList{QStringLiteral("x")});
    }

    // Each row breaks one value and names the path the error must carry: a dot leads into an
    // object or map, and brackets hold a position in a list, counted from zero.
    void wrongTypesFailTheWholeRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("keyPath");
        QTest::newRow("number for text") << QByteArray("{'title': 5}") << "title";
        QTest::newRow("text for a flag") << QByteArray("{'explicit_lyrics': 'yes'}") << "explicit_lyrics";
        QTest::newRow("text for an integer") << QByteArray("{'duration_ms': '300'}") << "duration_ms";
        QTest::newRow("text for a number") << QByteArray("{'rating': '4.5'}") << "rating";
        QTest::newRow("text for a list") << QByteArray("{'genres': 'pop'}") << "genres";
        QTest::newRow("flag in a text map") << QByteArray("{'links': {'site': true}}") << "links.site";
        QTest::newRow("text in a flag map") << QByteArray("{'badges': {'new': 'yes'}}") << "badges.new";
        QTest::newRow("list for a record") << QByteArray("{'artist': []}") << "artist";
        QTest::newRow("inside an optional record") << QByteArray("{'composer': {'name': 1}}") << "composer.name";
        QTest::newRow("inside a listed record") << QByteArray("{'featured': [{}, {'id': 'x'}]}") << "featured[1].id";
        QTest::newRow("list for a map of values") << QByteArray("{'extra': [1]}") << "extra";
        QTest::newRow("number for text left out when empty") << QByteArray("{'note': 3}") << "note";
    }
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        try {
            // The result is dropped because only the exception matters; if nothing is thrown, the
            // next line records the failure and leaves the test.
            Release::fromJson(object(json.constData()));
            QFAIL("a value of the wrong JSON type was accepted");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.keyPath(), keyPath);
        }
    }

    void anyValueReadsInItsTextForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::newRow("text") << QByteArray("{'code': '042'}") << std::optional(QStringLiteral("042"));
        QTest::newRow("whole number") << QByteArray("{'code': 123456}") << std::optional(QStringLiteral("123456"));
        QTest::newRow("fraction") << QByteArray("{'code': 2.5}") << std::optional(QStringLiteral("2.5"));
        QTest::newRow("flag") << QByteArray("{'code': false}") << std::optional(QStringLiteral("false"));
        // Lists come out as compact JSON, with no space after the comma and with the inner text
        // still quoted.
        QTest::newRow("list") << QByteArray("{'code': [1, 'a']}") << std::optional(QStringLiteral("[1,\"a\"]"));
        // An empty text is a value, unlike the null in the next row, which leaves the optional
        // unset.
        QTest::newRow("empty text") << QByteArray("{'code': ''}") << std::optional(QString());
        QTest::newRow("null") << QByteArray("{'code': null}") << std::optional<QString>();
    }
    void anyValueReadsInItsTextForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<QString>, code);
        QCOMPARE(Release::fromJson(object(json.constData())).code, code);
    }

    void writesEveryFieldButEmptyOnesLeftOut()
    {
        const QJsonObject written = Release().toJson();
        // QJsonObject returns its keys sorted, hence the alphabetical order. Twelve of the
        // fourteen fields appear, as note and extra are empty and left out.
        QCOMPARE(written.keys(), (QStringList{"artist", "badges", "code", "composer", "duration_ms", "explicit_lyrics",
                                              "featured", "genres", "kind", "links", "rating", "title"}));
        // A missing key would give an undefined value, for which isNull() is false, so this proves
        // that the key is written with null.
        QVERIFY(written.value(QStringLiteral("code")).isNull());
        QVERIFY(written.value(QStringLiteral("composer")).isNull());
        QCOMPARE(written.value(QStringLiteral("genres")).toArray(), QJsonArray{QStringLiteral("pop")});

        Release release;
        release.note = QStringLiteral("زنده");
        release.extra.insert(QStringLiteral("plays"), 3);
        const QJsonObject full = release.toJson();
        QCOMPARE(full.value(QStringLiteral("note")).toString(), QStringLiteral("زنده"));
        QCOMPARE(full.value(QStringLiteral("extra")).toObject(), (QJsonObject{{"plays", 3}}));
    }

    void printsEachFieldUnderItsMemberName()
    {
        QCOMPARE((Artist{7, QStringLiteral("سارا")}).toString(), QStringLiteral("Artist(id: 7, name: سارا)"));
        Release release;
        release.rating = 4.5;
        release.badges.insert(QStringLiteral("new"), true);
        release.featured.append(Artist{3, QStringLiteral("نیما")});
        release.code = QStringLiteral("A-1");
        release.extra.insert(QStringLiteral("tags"), QVariantList{QStringLiteral("x"), 2});
        // Member names are printed, not JSON keys: explicitLyrics rather than explicit_lyrics.
        // Texts in genres stand bare, while the list inside extra is printed as compact JSON with
        // quotes. An optional shows its value alone, or null.
        QCOMPARE(release.toString(),
                 QStringLiteral("Release(title: , kind: single, explicitLyrics: false, durationMs: 0, rating: 4.5, "
                                "genres: [pop], links: {}, badges: {new: true}, artist: Artist(id: 0, name: ), "
                                "composer: null, featured: [Artist(id: 3, name: نیما)], code: A-1, note: , "
                                "extra: {tags: [\"x\",2]})"));
    }

    void readsOverDefaultsTheCallerGives()
    {
        Release defaults;
        defaults.title = QStringLiteral("بی‌نام");
        defaults.durationMs = 1000;
        // The null title falls back to the caller's text and not to the empty initialiser; kind,
        // which the caller left alone, still has single from Release itself.
        const Release release = recordFromJson(object("{'duration_ms': 5, 'title': null}"), defaults);
        QCOMPARE(release.title, QStringLiteral("بی‌نام"));
        QCOMPARE(release.durationMs, 5);
        QCOMPARE(release.kind, QStringLiteral("single"));
    }

    void equalRecordsAreOneContainerKey()
    {
        QSet<Artist> artists{Artist{1, QStringLiteral("سارا")}, Artist{1, QStringLiteral("سارا")},
                             Artist{2, QStringLiteral("سارا")}};
        QCOMPARE(artists.size(), 2);
        QHash<Release, int> plays;
        // Both reads give the same links in another key order, so they must meet in one entry,
        // whose count goes from 0 to 1 and then to 2.
        plays[Release::fromJson(object("{'links': {'a': '1', 'b': '2'}}"))] += 1;
        plays[Release::fromJson(object("{'links': {'b': '2', 'a': '1'}}"))] += 1;
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays.value(Release::fromJson(object("{'links': {'a': '1', 'b': '2'}}"))), 2);
    }

    void passesTheTableChecks_data()
    {
        QTest::addColumn<test::RecordChecks>("record");
        QTest::newRow("Artist") << test::recordChecks<Artist>();
        QTest::newRow("Release") << test::recordChecks<Release>();
    }
    void passesTheTableChecks()
    {
        QFETCH(test::RecordChecks, record);
        record.tableNamesEveryMemberInOrder();
        // A failed check inside the called function returns only from that function, so the flag
        // has to be read here to stop the later checks.
        if (QTest::currentTestFailed())
            return;
        record.readsBackWithEveryFieldChanged();
        if (QTest::currentTestFailed())
            return;
        record.oneFieldApartIsToldApart();
    }
};

LIRAFON_TEST_MAIN(RecordFieldsTest)
#include "tst_record_fields.moc"
