// The strict JSON reader behind every record's fromJson: defaults for missing keys and nulls,
// integers truncated toward zero, and a type error naming the key path for any wrong JSON type.
// The two records here show the shape of a record: a Q_GADGET value type with fromJson, toJson and
// equality.
#include "test_environment.h"

#include "core/utils/json_reader.h"
#include "core/utils/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using namespace lirafon;

namespace json_reader_test {

// The smaller record, which Song holds in three ways: as a plain member, in a list and as an
// optional. Its member defaults are what a read must leave behind when the keys are missing or
// null.
struct Singer {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    // Q_GADGET ends in a private section, so `public:` has to come before the fields; aggregate
    // initialisation, which fromJson relies on, needs them public.
    qint64 id = 0;
    QString name;
    bool verified = false;

    static Singer fromJson(const QJsonObject& json)
    {
        const JsonReader read(json);
        // Designated initialisers must follow the order of the fields, and they are evaluated in
        // that order. With several bad values in one object, the first field declared here is the
        // one whose error is thrown.
        return {.id = read.integer("id"), .name = read.text("name"), .verified = read.flag("verified")};
    }
    QJsonObject toJson() const { return {{"id", id}, {"name", name}, {"verified", verified}}; }
    bool operator==(const Singer&) const = default;
};

// Holds a field for each read method of JsonReader used in these tests, so that one record can
// show their defaults, errors and nesting.
struct Song {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)

public:
    QString title;
    qint64 durationMs = 0;
    double rating = 0;
    bool isExplicit = false;
    Singer singer;
    QList<Singer> featured;
    // Empty for a missing key and for null alike, whereas `singer` becomes a default Singer in
    // both cases.
    std::optional<Singer> composer;
    QStringList tags;
    QMap<QString, QString> links;
    QMap<QString, bool> flags;

    // A JsonTypeError thrown by any of the reads leaves this function before a Song exists, so a
    // caller never gets a half-filled record.
    static Song fromJson(const QJsonObject& json)
    {
        const JsonReader read(json);
        return {
            .title = read.text("title"),
            .durationMs = read.integer("duration_ms"),
            .rating = read.number("rating"),
            .isExplicit = read.flag("explicit"),
            .singer = read.record<Singer>("singer"),
            .featured = read.records<Singer>("featured"),
            .composer = read.optionalRecord<Singer>("composer"),
            .tags = read.texts("tags"),
            .links = read.textMap("links"),
            .flags = read.flagMap("flags"),
        };
    }
    // The keys have to stay the same as in fromJson, since a test reads this output back and
    // expects an equal song. An empty composer is written as null, not left out.
    QJsonObject toJson() const
    {
        return {
            {"title", title},
            {"duration_ms", durationMs},
            {"rating", rating},
            {"explicit", isExplicit},
            {"singer", singer.toJson()},
            {"featured", toJsonArray(featured)},
            {"composer", toJsonValue(composer)},
            {"tags", QJsonArray::fromStringList(tags)},
            {"links", toJsonObject(links)},
            {"flags", toJsonObject(flags)},
        };
    }
    // Compares every field, the nested records included, so a new field is part of the round-trip
    // test without further work there.
    bool operator==(const Song&) const = default;
};

// JSON written with single quotes, which keeps the test rows readable.
QJsonObject object(const char* json)
{
    QJsonParseError error;
    // Every single quote is replaced, so a text inside a test row cannot hold an apostrophe.
    const auto document = QJsonDocument::fromJson(QByteArray(json).replace('\'', '"'), &error);
    // Malformed JSON is a mistake in the row itself, so the whole program stops rather than one
    // test failing.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in a test row: %s", json);
    // A document whose top level is not an object gives an empty object here, which would read as
    // a record of defaults; rows have to start with a brace.
    return document.object();
}

// A song featuring `count` singers, the i-th with id i, except at `faults`, which hold `fault`.
QJsonObject songFeaturing(qsizetype count, const QList<qsizetype>& faults = {}, const QJsonValue& fault = {})
{
    QJsonArray featured;
    for (qsizetype i = 0; i < count; ++i) {
        // Since id and name both carry the index, a reader of the list can tell from any element
        // where it belongs. A fault takes the place of the whole element, and a fault index of
        // `count` or more has no effect.
        featured.append(faults.contains(i) ? fault
                                           : QJsonObject{{"id", i}, {"name", QStringLiteral("خواننده %1").arg(i)}});
    }
    return {{"featured", featured}};
}

} // namespace json_reader_test

using namespace json_reader_test;

// Most tests take JSON from a row, turn it into an object with the helpers above and hand it to
// Song::fromJson. They then look either at the song or at the JsonTypeError that came instead.
class TestJsonReader : public QObject {
    Q_OBJECT

private slots:
    void givesDefaultsForMissingKeysAndNulls_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty object") << "{}";
        QTest::newRow("every key null") << "{'title': null, 'duration_ms': null, 'rating': null, 'explicit': null, 'singer': null,"
                                             " 'featured': null, 'composer': null, 'tags': null, 'links': null, 'flags': null}";
        QTest::newRow("nested record with its keys null") << "{'singer': {'id': null, 'name': null}}";
    }

    void givesDefaultsForMissingKeysAndNulls()
    {
        QFETCH(QString, json);
        const Song song = Song::fromJson(object(json.toUtf8().constData()));
        // Both sides use the defaults of the struct, so this alone would not notice a changed
        // default; the checks after it pin some of them to fixed values.
        QCOMPARE(song, Song());
        QCOMPARE(song.title, QString());
        QCOMPARE(song.durationMs, 0);
        QVERIFY(!song.composer.has_value());
        QVERIFY(song.featured.isEmpty());
    }

    void truncatesIntegersTowardZero_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("6.9") << "6.9" << qint64(6);
        // Toward zero and not down: flooring would give -3.
        QTest::newRow("-2.5") << "-2.5" << qint64(-2);
        QTest::newRow("-0.5") << "-0.5" << qint64(0);
        QTest::newRow("0.999") << "0.999" << qint64(0);
        QTest::newRow("1e3") << "1e3" << qint64(1000);
        // This is 2^53 + 1, which a double cannot hold; a read by way of double would give
        // 9007199254740992.
        QTest::newRow("exact beyond double precision") << "9007199254740993" << qint64(9007199254740993LL);
        QTest::newRow("largest 64-bit") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest 64-bit") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    }

    void truncatesIntegersTowardZero()
    {
        QFETCH(QString, number);
        QFETCH(qint64, expected);
        // The number goes in as bare digits, so the JSON parser sees the literal itself. It stands
        // at the top level and inside a record, to test both depths with one row.
        const QByteArray json = "{'duration_ms': " + number.toLatin1() + ", 'singer': {'id': " + number.toLatin1() + "}}";
        const Song song = Song::fromJson(object(json.constData()));
        QCOMPARE(song.durationMs, expected);
        QCOMPARE(song.singer.id, expected);
    }

    void failsTheWholeReadOnAWrongType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("keyPath");
        QTest::newRow("number for text") << "{'title': 5}" << "title";
        QTest::newRow("text for integer") << "{'duration_ms': '300'}" << "duration_ms";
        QTest::newRow("text for number") << "{'rating': '4.5'}" << "rating";
        QTest::newRow("number for bool") << "{'explicit': 1}" << "explicit";
        QTest::newRow("list for record") << "{'singer': []}" << "singer";
        QTest::newRow("inside a record") << "{'singer': {'name': true}}" << "singer.name";
        // The empty object before it is a valid singer made of defaults, so the error belongs to
        // index 1, and the path joins list, index and key.
        QTest::newRow("inside a listed record") << "{'featured': [{}, {'id': 'x'}]}" << "featured[1].id";
        QTest::newRow("number in a list of records") << "{'featured': [3]}" << "featured[0]";
        QTest::newRow("object for list") << "{'featured': {}}" << "featured";
        QTest::newRow("number in a list of text") << "{'tags': ['a', 2]}" << "tags[1]";
        // Null stands for a default only as the value of a key that a record reads; as an element
        // of a text list it is a wrong type.
        QTest::newRow("null in a list of text") << "{'tags': [null]}" << "tags[0]";
        QTest::newRow("number in a text map") << "{'links': {'site': 1}}" << "links.site";
        QTest::newRow("text in a flag map") << "{'flags': {'new': 'yes'}}" << "flags.new";
        QTest::newRow("text for optional record") << "{'composer': 'x'}" << "composer";
        // 1e19 is a number but lies above the 64-bit maximum of about 9.22e18. It has to raise the
        // same error type instead of being clamped or wrapped.
        QTest::newRow("integer out of range") << "{'duration_ms': 1e19}" << "duration_ms";
    }

    void failsTheWholeReadOnAWrongType()
    {
        QFETCH(QString, json);
        QFETCH(QString, keyPath);
        try {
            Song::fromJson(object(json.toUtf8().constData()));
            // Reached only when fromJson did not throw; without it a row whose bad value is
            // accepted would pass unnoticed.
            QFAIL("a value of the wrong JSON type was accepted");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.keyPath(), keyPath);
            QVERIFY(QString::fromUtf8(error.what()).contains(keyPath));
        }
    }

    // Long lists are read in parts on several threads, joined in order.
    void readsAListWholeAndInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("short, read in one go") << 1023;
        // 1023 and 1024 stand on either side of the length at which reading in parts begins. If
        // that limit moves, these two rows have to move with it.
        QTest::newRow("the shortest read in parts") << 1024;
        QTest::newRow("long") << 5000;
        // 7919 is prime, so no division into several parts can come out even, and a mistake in the
        // length of the last part would show.
        QTest::newRow("long, parts of unequal lengths") << 7919;
    }

    void readsAListWholeAndInOrder()
    {
        QFETCH(int, count);
        const Song song = Song::fromJson(songFeaturing(count));
        // Checked before the loop, which indexes up to `count` and needs the list to be that long.
        QCOMPARE(song.featured.size(), count);
        for (qsizetype i = 0; i < count; ++i) {
            // An id that equals its index rules out parts that were lost, repeated or joined in
            // the wrong order. The first mismatch ends the test and names both numbers.
            if (song.featured[i].id != i || song.featured[i].name != QStringLiteral("خواننده %1").arg(i))
                QFAIL(qPrintable(QStringLiteral("singer %1 read as %2").arg(i).arg(song.featured[i].id)));
        }
    }

    // A list read in parts fails as one read in one go: with its first faulty element's error.
    void aListFailsAtItsFirstFaultyElement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qsizetype>>("faults");
        QTest::addColumn<QJsonValue>("fault");
        QTest::addColumn<QString>("message");
        // The two faults break at different depths: this one is an object whose id fails, so the
        // path ends in ".id", while the plain number fails as the element itself.
        const QJsonValue badId = QJsonObject{{"id", "x"}};
        const QJsonValue number = 3;
        QTest::newRow("short, a field") << 10 << QList<qsizetype>{7} << badId
                                        << "JSON value at \"featured[7].id\" is not a number";
        QTest::newRow("long, a field in the middle") << 5000 << QList<qsizetype>{2500} << badId
                                                     << "JSON value at \"featured[2500].id\" is not a number";
        QTest::newRow("long, the first element") << 5000 << QList<qsizetype>{0} << number
                                                 << "JSON value at \"featured[0]\" is not an object";
        QTest::newRow("long, the last element") << 5000 << QList<qsizetype>{4999} << number
                                                << "JSON value at \"featured[4999]\" is not an object";
        // The faults are listed out of order on purpose of the check: 1700 is the lowest index and
        // has to win over 1701 right beside it and over 3000 and 4990, whichever part is done
        // first.
        QTest::newRow("long, faults in several parts") << 5000 << QList<qsizetype>{4990, 1700, 1701, 3000} << badId
                                                       << "JSON value at \"featured[1700].id\" is not a number";
    }

    void aListFailsAtItsFirstFaultyElement()
    {
        QFETCH(int, count);
        QFETCH(QList<qsizetype>, faults);
        QFETCH(QJsonValue, fault);
        QFETCH(QString, message);
        try {
            Song::fromJson(songFeaturing(count, faults, fault));
            QFAIL("a list with a faulty element was read");
        } catch (const JsonTypeError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void readsEveryFieldAndWritesItBack()
    {
        // The object also holds a key that Song does not know, which must be passed over without
        // an error.
        const Song song = Song::fromJson(object("{'title': 'بهار', 'duration_ms': 215000, 'rating': 4.5, 'explicit': true,"
                                         " 'singer': {'id': 12, 'name': 'سارا', 'verified': true},"
                                         " 'featured': [{'id': 3, 'name': 'نیما'}],"
                                         " 'composer': {'id': 4, 'name': 'رضا'},"
                                         " 'tags': ['pop', 'live'],"
                                         " 'links': {'site': 'https://example.ir/s/1'},"
                                         " 'flags': {'new': true, 'hot': false},"
                                         " 'unknown_key': [1, 2, 3]}"));
        QCOMPARE(song.title, QStringLiteral("بهار"));
        QCOMPARE(song.durationMs, 215000);
        QCOMPARE(song.rating, 4.5);
        QVERIFY(song.isExplicit);
        QCOMPARE(song.singer, (Singer{12, QStringLiteral("سارا"), true}));
        // The JSON gives this singer no `verified`, so the default false is expected.
        QCOMPARE(song.featured, (QList<Singer>{{3, QStringLiteral("نیما"), false}}));
        QCOMPARE(song.composer->name, QStringLiteral("رضا"));
        QCOMPARE(song.tags, (QStringList{"pop", "live"}));
        QCOMPARE(song.links.value("site"), QStringLiteral("https://example.ir/s/1"));
        QCOMPARE(song.flags, (QMap<QString, bool>{{"new", true}, {"hot", false}}));

        // Compares records and not JSON, because the unknown key is not kept and missing ones are
        // written out with their defaults.
        QCOMPARE(Song::fromJson(song.toJson()), song);
        Song withoutComposer = song;
        withoutComposer.composer.reset();
        // The optional has to survive in both states: empty becomes null in the JSON, and null is
        // read back as empty.
        QVERIFY(withoutComposer.toJson().value("composer").isNull());
        QCOMPARE(Song::fromJson(withoutComposer.toJson()), withoutComposer);
    }
};

LIRAFON_TEST_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
