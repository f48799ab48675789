// The catalog's records read from the service's JSON: defaults for missing keys and nulls, numbers
// truncated toward zero, a value of the wrong type failing the read with its key path, and the
// derived values and value semantics that screens and holders rely on.
#include "catalog_json.h"
#include "test_environment.h"

#include "data/models/track.h"
#include "data/models/track_light.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

ArtistRef artistRef(qint64 id, const QString& name, const QString& deeplink = {})
{
    ArtistRef artist;
    artist.id = id;
    artist.name = name;
    artist.deeplink = deeplink;
    return artist;
}

} // namespace

class CatalogRecordsTest : public QObject {
    Q_OBJECT

private:
    static void readColumns()
    {
        QTest::addColumn<PrintedRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
    }
    static void failureColumns()
    {
        QTest::addColumn<PrintedRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("keyPath");
    }
    template<class R>
    static void readRow(const char* name, const QByteArray& text, const R& expected)
    {
        QTest::newRow(name) << printedRead<R>() << text << expected.toString();
    }
    template<class R>
    static void failureRow(const char* name, const QByteArray& text, const char* keyPath)
    {
        QTest::newRow(name) << printedRead<R>() << text << QString::fromLatin1(keyPath);
    }

private slots:
    void tracksRead_data()
    {
        readColumns();
        readRow("track from {}", "{}", Track());
        readRow("light track from {}", "{}", TrackLight());
        readRow("gate from {}", "{}", Gate());
        readRow("artist reference from {}", "{}", ArtistRef());
        readRow("download link from {}", "{}", DownloadLink());
        readRow("nulls are defaults", "{'title': null, 'gate': null, 'playback': null, 'artists': null}", Track());

        Track truncated;
        truncated.postId = 12;
        truncated.trackIndex = -3;
        truncated.duration = 245;
        readRow("numbers truncated toward zero", "{'post_id': 12.9, 'track_index': -3.5, 'duration': 245.99}",
                truncated);

        Track full;
        full.postId = 40;
        full.title = QStringLiteral(" باران ");
        full.artists = {artistRef(3, QStringLiteral("آرمان"), QStringLiteral("lirafon://artist/3"))};
        full.playback = {{QStringLiteral("low"), QStringLiteral("https://a/l.mp3")}};
        full.availableQualities = {QStringLiteral("low")};
        full.downloads = {DownloadLink{QStringLiteral("low"), QStringLiteral("۹۶"), QStringLiteral("https://a/d")}};
        full.gate = Gate{QStringLiteral("guest"), QStringLiteral("login"), QStringLiteral("وارد شوید")};
        full.playable = true;
        readRow("nested records, texts as sent",
                "{'post_id': 40, 'title': ' باران ', 'artists': [{'id': 3, 'name': 'آرمان', "
                "'deeplink': 'lirafon://artist/3'}], 'playback': {'low': 'https://a/l.mp3'}, "
                "'available_qualities': ['low'], 'downloads': [{'quality': 'low', 'label': '۹۶', "
                "'url': 'https://a/d'}], 'gate': {'reason': 'guest', 'action': 'login', 'message': 'وارد شوید'}, "
                "'playable': true, 'unknown': [1, 2]}",
                full);

        TrackLight light;
        light.postId = 7;
        light.hasSource = true;
        light.isAlbum = true;
        readRow("light track", "{'post_id': 7, 'has_source': true, 'is_album': true}", light);
    }
    void tracksRead()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(read(test::json(json)), expected);
    }

    void tracksFailOnWrongTypes_data()
    {
        failureColumns();
        failureRow<Track>("flag sent as 1", "{'is_fav': 1}", "is_fav");
        failureRow<Track>("title sent as a number", "{'title': 5}", "title");
        failureRow<Track>("number sent as text", "{'duration': '12'}", "duration");
        failureRow<Track>("null inside a list", "{'artists': [null]}", "artists[0]");
        failureRow<Track>("nested wrong type", "{'artists': [{}, {'name': 5}]}", "artists[1].name");
        failureRow<Track>("stream address null", "{'playback': {'low': 'a', 'high': null}}", "playback.high");
        failureRow<Track>("gate not an object", "{'gate': 'login'}", "gate");
        failureRow<Track>("quality not text", "{'available_qualities': ['low', 2]}", "available_qualities[1]");
        failureRow<TrackLight>("source flag as text", "{'has_source': 'true'}", "has_source");
        failureRow<Gate>("message as a list", "{'message': []}", "message");
    }
    void tracksFailOnWrongTypes()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    void trackIsLocked_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("locked");
        QTest::newRow("playable with a stream") << QByteArray("{'playable': true, 'playback': {'low': 'u'}}") << false;
        QTest::newRow("playable without streams") << QByteArray("{'playable': true, 'playback': null}") << true;
        QTest::newRow("a stream, not playable") << QByteArray("{'playable': false, 'playback': {'low': 'u'}}") << true;
        QTest::newRow("nothing") << QByteArray("{}") << true;
    }
    void trackIsLocked()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, locked);
        QCOMPARE(Track::fromJson(test::json(json)).isLocked(), locked);
    }

    void gateNeedsLoginExactly_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("needsLogin");
        QTest::newRow("login") << QStringLiteral("login") << true;
        QTest::newRow("other case") << QStringLiteral("Login") << false;
        QTest::newRow("padded") << QStringLiteral(" login") << false;
        QTest::newRow("none") << QString() << false;
    }
    void gateNeedsLoginExactly()
    {
        QFETCH(QString, action);
        QFETCH(bool, needsLogin);
        Gate gate;
        gate.action = action;
        QCOMPARE(gate.needsLogin(), needsLogin);
    }

    void trackValueSemantics()
    {
        Track track;
        track.availableQualities = {QStringLiteral("low"), QStringLiteral("high")};
        track.artists = {artistRef(1, QStringLiteral("a")), artistRef(2, QStringLiteral("b"))};
        Track reordered = track;
        std::swap(reordered.availableQualities[0], reordered.availableQualities[1]);
        QVERIFY(reordered != track);
        Track artistsReordered = track;
        std::swap(artistsReordered.artists[0], artistsReordered.artists[1]);
        QVERIFY(artistsReordered != track);

        // No gate is not a gate of three empty texts, and prints as null.
        Track emptyGate = track;
        emptyGate.gate = Gate();
        QVERIFY(emptyGate != track);
        QVERIFY(track.toString().contains(QStringLiteral(", gate: null, ")));
        QVERIFY(emptyGate.toString().contains(QStringLiteral(", gate: Gate(reason: , action: , message: ), ")));

        QCOMPARE(Gate({QStringLiteral("r"), QStringLiteral("login"), QStringLiteral("پیام")}).toString(),
                 QStringLiteral("Gate(reason: r, action: login, message: پیام)"));
        QVERIFY(track.toString().startsWith(QStringLiteral("Track(postId: 0, trackIndex: 0, title: , ")));

        // Records read from separate replies are equal and hash alike.
        const QByteArray reply = "{'post_id': 5, 'playback': {'low': 'l', 'high': 'h'}, 'artists': [{'id': 1}]}";
        const Track first = Track::fromJson(test::json(reply));
        const Track second = Track::fromJson(test::json("{'artists': [{'id': 1}], 'playback': {'high': 'h', 'low': 'l'}, 'post_id': 5}"));
        QCOMPARE(first, second);
        QCOMPARE(qHash(first), qHash(second));
    }
};

LIRAFON_TEST_MAIN(CatalogRecordsTest)
#include "tst_catalog_records.moc"
