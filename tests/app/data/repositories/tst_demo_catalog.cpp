// The demo catalog as the client reads it, for every width class of the home page and signed in,
// so that the screens built on it show a full catalog: the home reads, holds every kind of
// section, and each section's items read as its kind's records; the pages behind the home read
// too; every link of the content leads to a route of the client, and every picture is served.
#include "client_harness.h"
#include "section_views.h"
#include "test_environment.h"

#include "core/router/deeplink.h"
#include "core/router/location.h"
#include "core/router/route_table.h"
#include "data/repositories/catalog_repository.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// What the content of a record links to and shows.
struct Gathered {
    // Being sets, both fields hold a link or picture once however many records repeat it, so the
    // size check in the link test counts distinct links and each picture is fetched once.
    QSet<QString> links;
    QSet<QString> pictures;

    void addLink(const QString& link)
    {
        // A record may come without a link, so an empty one is dropped here instead of failing
        // later as a link that resolves to nothing.
        if (!link.isEmpty())
            links.insert(link);
    }
    void addPicture(const QString& address)
    {
        if (!address.isEmpty())
            pictures.insert(address);
    }
    void add(const TrackLight& track)
    {
        addLink(track.deeplink);
        addPicture(track.cover);
        // Artists named on a track have no `add` overload of their own, so their link and image
        // are taken here.
        for (const ArtistRef& artist : track.artists) {
            addLink(artist.deeplink);
            addPicture(artist.image);
        }
    }
    void add(const PostCard& card)
    {
        addLink(card.deeplink);
        addPicture(card.cover);
    }
    void add(const Term& term)
    {
        addLink(term.deeplink);
        addPicture(term.thumbnail);
        addPicture(term.background);
    }
    void add(const Release& reel)
    {
        addLink(reel.deeplink);
        addPicture(reel.poster);
    }
    // An artist page nests further records. Each list goes through `addAll` back into the overload
    // for its own record type, so the links and covers of tracks and releases are gathered with
    // the artist's own.
    void add(const Artist& artist)
    {
        addLink(artist.deeplink);
        addPicture(artist.image);
        addPicture(artist.background);
        addAll(artist.topTracks);
        addAll(artist.albums);
        addAll(artist.singles);
        addAll(artist.playlists);
        addAll(artist.releases);
    }
    void add(const UserPlaylistCard& card)
    {
        addLink(card.deeplink);
        addPicture(card.cover);
        for (const QString& cover : card.covers)
            addPicture(cover);
    }
    void add(const QuickAccessCard& card) { addLink(card.link); }
    void add(const BannerSlide& slide)
    {
        addLink(slide.link);
        addPicture(slide.image);
    }
    // Overload resolution on `R` picks the matching `add`, so a record type that fits none of the
    // overloads stops the build rather than being skipped.
    template<class R>
    void addAll(const QList<R>& records)
    {
        for (const R& record : records)
            add(record);
    }
};

} // namespace

class DemoCatalogTest : public QObject {
    Q_OBJECT

private:
    // Lives from `initTestCase` to `cleanupTestCase`, while `m_client` is rebuilt around every
    // test row.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;

    // Needs `m_client`, so it works only after `init` has run. Each call makes a new repository
    // over the current client; a temporary one lasts until the end of the `await` expression it is
    // used in.
    std::shared_ptr<CatalogRepository> catalog() { return CatalogRepository::create(m_client->client); }

    // Reads the section's items as the records of its kind.
    static void readSection(const HomeSection& section, Gathered& gathered)
    {
        gathered.addLink(section.seeAll);
        if (section.cta) {
            gathered.addLink(section.cta->link);
            gathered.addPicture(section.cta->image);
        }
        // These two kinds carry their content in `cta`, so it must be present; the home test in
        // turn lets their `items` be empty. By default a failed check leaves this helper alone:
        // the test is recorded as failed, but the caller goes on with its next section.
        if (section.kind() == SectionKind::promoBanner || section.kind() == SectionKind::customHtmlCard)
            QVERIFY2(section.cta, qPrintable(section.id));
        // The lambda is generic because the list handed to it has a different record type for each
        // kind of section.
        visitTypedItems(section, [&gathered](const auto& records) { gathered.addAll(records); });
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        // The client must exist before the session is saved, because the session goes into that
        // client's own token storage.
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
        saveOpenedSession(*m_service, *m_client->tokens);
    }
    void cleanup() { m_client.reset(); }

    void theHomeHoldsEveryKindOfSection_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("desktop") << QStringLiteral("desktop");
        QTest::newRow("tablet") << QStringLiteral("tablet");
        QTest::newRow("mobile") << QStringLiteral("mobile");
    }
    void theHomeHoldsEveryKindOfSection()
    {
        QFETCH(QString, platform);
        const QList<HomeSection> home = await(catalog()->home(platform));
        QSet<SectionKind> kinds;
        Gathered gathered;
        for (const HomeSection& section : home) {
            kinds.insert(section.kind());
            readSection(section, gathered);
            if (section.kind() != SectionKind::promoBanner && section.kind() != SectionKind::customHtmlCard)
                QVERIFY2(!section.items.isEmpty(), qPrintable(section.id));
        }
        // Requires every value from zero up to and including `unknown`, so a section of a kind the
        // client does not recognise has to be on the home too. Were `unknown` 3, four distinct
        // kinds would be needed. This relies on `unknown` being the last enumerator and the values
        // having no gaps.
        QCOMPARE(kinds.size(), int(SectionKind::unknown) + 1);
    }

    void everyLinkLeadsToARouteAndEveryPictureIsServed()
    {
        const auto repository = catalog();
        Gathered gathered;
        for (const HomeSection& section : await(repository->home(QStringLiteral("desktop"))))
            readSection(section, gathered);
        for (const ExploreGroup& group : await(repository->explore())) {
            gathered.addLink(group.seeAll);
            // A group holds either artists or terms, and `isArtists` decides which accessor may be
            // read.
            if (group.isArtists())
                gathered.addAll(group.artists());
            else
                gathered.addAll(group.terms());
        }
        // The pages behind the home: each kind at least once.
        const PostDetail post = await(repository->post(1001));
        // Details such as a post, a playlist or a term have no `add` overload, so their parts are
        // gathered one by one.
        gathered.addPicture(post.cover);
        gathered.addAll(post.related);
        for (const QList<Term>& terms : post.taxonomies)
            gathered.addAll(terms);
        gathered.add(await(repository->artist(101)));
        const AdminPlaylist playlist = await(repository->adminPlaylist(1501));
        gathered.addPicture(playlist.cover);
        gathered.addAll(playlist.tracks);
        const TermDetail detail = await(repository->termDetail(QStringLiteral("genre"), 201));
        gathered.addAll(detail.tracks);
        gathered.addAll(detail.albums);
        gathered.addAll(detail.playlists);
        gathered.addAll(detail.artists);
        // Guards the loops below, which would pass without checking anything if the sets were
        // empty.
        QVERIFY(gathered.links.size() > 50);

        // `std::as_const` keeps the range loop from detaching the set.
        for (const QString& link : std::as_const(gathered.links)) {
            const std::optional<QString> location = Deeplink::resolve(link);
            // Has to come before the next check, which dereferences the optional. The link must
            // first resolve to a location, and then that location's path alone must match a route.
            QVERIFY2(location, qPrintable(link));
            QVERIFY2(!RouteTable::match(Location::parse(*location).path).isEmpty(), qPrintable(link + QStringLiteral(" → ") + *location));
        }

        QNetworkAccessManager network;
        for (const QString& address : std::as_const(gathered.pictures)) {
            // The caller owns the reply; the pointer deletes it at the end of each pass, before
            // the manager goes.
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
            // Runs the event loop while waiting, without which the request would make no progress.
            QTRY_VERIFY(reply->isFinished());
            QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(address));
            // Decoding the body catches an answer that reports success but holds no image.
            QVERIFY2(!QImage::fromData(reply->readAll()).isNull(), qPrintable(address));
        }
    }

    void aPictureIsTheSameOnEveryRequest_data()
    {
        QTest::addColumn<QString>("name");
        // The rows wrap this value in `QByteArray` explicitly, since Qt Test stores a bare literal
        // as a `QString`, which would not match the column.
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maxKiB");
        // The catalog's JPEGs weigh what a real service's covers and banners do.
        QTest::newRow("a cover") << "post-1001.jpg" << QByteArray("jpeg") << QSize(400, 400) << 80;
        QTest::newRow("a banner") << "banner-1-wide.jpg" << QByteArray("jpeg") << QSize(1200, 480) << 160;
        QTest::newRow("a poster") << "reel-1-tall.jpg" << QByteArray("jpeg") << QSize(360, 640) << 100;
        QTest::newRow("a PNG") << "post-1001.png" << QByteArray("png") << QSize(400, 400) << 1024;
    }
    void aPictureIsTheSameOnEveryRequest()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, maxKiB);
        QNetworkAccessManager network;
        QList<QByteArray> bodies;
        // The manager has no cache set, so the second pass asks the service again instead of
        // comparing a stored copy with itself.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(m_service->siteUrl() + "/media/art/" + name))));
            QTRY_VERIFY(reply->isFinished());
            // An exact comparison: `image/jpeg` passes, while the same type followed by a
            // parameter would not.
            QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), "image/" + format);
            bodies.append(reply->readAll());
        }
        QCOMPARE(bodies[0], bodies[1]);
        // The buffer reads the byte array in place, so `bodies` must outlive it and stay unchanged
        // while the reader works.
        QBuffer buffer(&bodies[0]);
        QImageReader reader(&buffer);
        // The reader is given no file name, so the format comes from the bytes themselves and is
        // checked independently of the header above.
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), size);
        // The limit is inclusive: for the cover, 80 KiB allows up to 81920 bytes.
        QVERIFY2(bodies[0].size() <= maxKiB * 1024, QByteArray::number(bodies[0].size()).constData());
    }

    void theCatalogIsLargeEnoughToPage()
    {
        const auto repository = catalog();
        // Checks the total stated in one answer, not the number of records it holds. The first two
        // are lower bounds, so the catalog may grow; the comment count is exact.
        QVERIFY(await(repository->artists(1, 30)).total >= 75);
        QVERIFY(await(repository->posts(std::nullopt, 1)).total >= 70);
        QCOMPARE(await(repository->comments(QStringLiteral("releases"), 1701)).total, 45);
    }
};

LIRAFON_TEST_MAIN(DemoCatalogTest)
#include "tst_demo_catalog.moc"
