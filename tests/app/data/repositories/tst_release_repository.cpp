// The reels feeds over real HTTP: the query of each kind of feed in its order, one artist's reels
// of the demo catalog, whether a later page exists by the reply's paging block, and replies of the
// wrong shape.
#include "request_log.h"

#include "client_harness.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/utils/json_reader.h"
#include "data/repositories/release_repository.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

// Reads pages of reels from a fake service process and checks the query sent, the reels returned
// and the hasMore flag. Some tests run on the demo catalog, one on an enlarged copy of it, and
// others on a canned reply set for /releases before the read. The process is shared by the class
// and reset before each test function and data row, so whatever a test puts in place must be set
// up inside that test. Every read is made as a guest.
class TestReleaseRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    // Each call builds a new repository over a new client. In await(repository()->feed(...)) the
    // temporary pointer lives until the end of the full expression, so the repository outlasts the
    // wait.
    std::shared_ptr<ReleaseRepository> repository()
    {
        return ReleaseRepository::create(ApiClient::create(freshTokenStorage()));
    }

    static QList<qint64> idsOf(const QList<Release>& reels)
    {
        QList<qint64> ids;
        for (const Release& reel : reels)
            ids.append(reel.id);
        return ids;
    }

    // The demo catalog with 26 reels of the artist 104: its own and 25 copies of others.
    void serveManyReels()
    {
        QFile demo(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QJsonObject catalog = QJsonDocument::fromJson(demo.readAll()).object();
        QJsonArray reels = catalog.value("reels").toArray();
        // The copies are taken from this unchanged snapshot while reels grows. Its size is also
        // the divisor below, so the catalog must hold at least one reel.
        const QJsonArray seeded = reels;
        for (int i = 0; i < 25; ++i) {
            QJsonObject copy = seeded.at(i % seeded.size()).toObject();
            // The copies get the ids 1800 to 1824, so that no two of them share one.
            copy.insert("id", 1800 + i);
            // Replaces the copied artists, so that the artist filter finds all 25 copies besides
            // the reel that 104 already has: 26 in all.
            copy.insert("artists", QJsonArray{104});
            reels.append(copy);
        }
        catalog.insert("reels", reels);
        serveFixture(*m_service, QStringLiteral("catalog"), catalog);
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void init() { resetService(*m_service); }

    void eachFeedSendsItsQueryInOrder_data()
    {
        QTest::addColumn<qint64>("page");
        QTest::addColumn<qint64>("artist");   // 0: none
        QTest::addColumn<bool>("liked");
        QTest::addColumn<QueryItems>("query");
        // The casts matter: a cell must have exactly the type of its column, and a plain 1 would
        // be an int where the column holds qint64.
        QTest::newRow("all reels") << qint64(1) << qint64(0) << false
                                   << QueryItems{{"page", "1"}, {"per_page", "20"}};
        QTest::newRow("an artist's") << qint64(1) << qint64(104) << false
                                     << QueryItems{{"page", "1"}, {"per_page", "20"}, {"artist", "104"}};
        // An unset filter sends no parameter at all: this row has no artist, and the rows above
        // have no liked.
        QTest::newRow("liked, page 3") << qint64(3) << qint64(0) << true
                                       << QueryItems{{"page", "3"}, {"per_page", "20"}, {"liked", "1"}};
    }
    void eachFeedSendsItsQueryInOrder()
    {
        QFETCH(qint64, page);
        QFETCH(qint64, artist);
        QFETCH(bool, liked);
        QFETCH(QueryItems, query);
        // An optional made from 0 would ask for an artist 0, so the table's 0 is turned into
        // nullopt here.
        await(repository()->feed(page, artist ? std::optional(artist) : std::nullopt, liked));
        const SeenRequest seen = seenRequests(*m_service).last();
        QCOMPARE(seen.method, QStringLiteral("GET"));
        QCOMPARE(seen.path, QStringLiteral("/releases"));
        // The whole query is compared, so an extra or missing parameter fails the test as surely
        // as a wrong value.
        QCOMPARE(seen.query, query);
    }

    void anArtistsFeedHoldsOnlyTheirReels()
    {
        const ReelsPage page = await(repository()->feed(1, 104, false));
        QCOMPARE(idsOf(page.reels), QList<qint64>{1702});
        QCOMPARE(page.reels.first().artists.first().id, 104);
        QVERIFY(!page.hasMore);
        // Without an artist the same catalog fills a whole page of 20, which shows that the single
        // reel above is the filter's work.
        QCOMPARE(await(repository()->feed(1, std::nullopt, false)).reels.size(), 20);
    }

    void aLaterPageExistsBeforeTheLastPage()
    {
        // The 26 reels make two pages at 20 a page. Page 1 holds 20 and has a successor; page 2
        // holds the remaining 6 and has none.
        serveManyReels();
        const ReelsPage first = await(repository()->feed(1, 104, false));
        QCOMPARE(first.reels.size(), 20);
        QVERIFY(first.hasMore);
        const ReelsPage second = await(repository()->feed(2, 104, false));
        QCOMPARE(second.reels.size(), 6);
        QVERIFY(!second.hasMore);
    }

    void theReplyIsReadByItsShape_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasMore");
        const QByteArray reel = R"({"id":9,"title":"x","likes":3})";
        // Adding the QByteArray makes the whole cell a QByteArray. The rows without reel wrap
        // their literal explicitly, since QtTest stores a bare literal as a QString, which does
        // not fit the column.
        QTest::newRow("no meta") << R"({"ok":true,"data":{"items":[)" + reel + "]}}" << 1 << false;
        QTest::newRow("meta without total_pages") << R"({"ok":true,"data":{"items":[)" + reel + R"(]},"meta":{"page":1}})" << 1 << false;
        // Page 1 is asked for and the reply tells of three, so there is more, although the page
        // holds a single reel. The number of reels on a page does not decide it.
        QTest::newRow("three pages") << R"({"ok":true,"data":{"items":[)" + reel + R"(]},"meta":{"total_pages":3}})" << 1 << true;
        QTest::newRow("items null") << QByteArray(R"({"ok":true,"data":{"items":null}})") << 0 << false;
        QTest::newRow("no data") << QByteArray(R"({"ok":true})") << 0 << false;
    }
    void theReplyIsReadByItsShape()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, hasMore);
        // The body is the complete envelope, so a row can leave out data or meta as well as change
        // the items.
        failRoute(*m_service, QStringLiteral("/releases"), 200, body);
        const ReelsPage page = await(repository()->feed(1, std::nullopt, false));
        QCOMPARE(page.reels.size(), count);
        QCOMPARE(page.hasMore, hasMore);
    }

    void aReplyOfTheWrongShapeFails_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A null or missing list reads as empty in the test above; a value of another JSON type is
        // an error, whether it is the list, an item or a field of an item.
        QTest::newRow("items not a list") << QByteArray(R"({"ok":true,"data":{"items":{"id":1}}})");
        QTest::newRow("an item not an object") << QByteArray(R"({"ok":true,"data":{"items":[1]}})");
        QTest::newRow("a field of the wrong type") << QByteArray(R"({"ok":true,"data":{"items":[{"id":"one"}]}})");
    }
    void aReplyOfTheWrongShapeFails()
    {
        QFETCH(QByteArray, body);
        failRoute(*m_service, QStringLiteral("/releases"), 200, body);
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(repository()->feed(1, std::nullopt, false)));
    }
};

// The moc output is included after the class because Q_OBJECT stands in a .cpp file and the
// generated code needs the full class definition.
LIRAFON_TEST_MAIN(TestReleaseRepository)
#include "tst_release_repository.moc"
