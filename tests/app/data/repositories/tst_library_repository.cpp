// The library's writes over real HTTP: the favourite and follow toggles that the service flips and
// that its lists then show, a new playlist
// sent with its keys in order, a track added once and then found already there, a playlist id
// holding "/" and "?" that still reaches its own playlist, and a guest refused with the service's
// sign-in error.
#include "request_log.h"

#include "api_session.h"
#include "client_harness.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/library_repository.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

class TestLibraryRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    std::shared_ptr<LibraryRepository> signedIn()
    {
        const auto tokens = freshTokenStorage();
        saveOpenedSession(*m_service, *tokens);
        return LibraryRepository::create(ApiClient::create(tokens));
    }

    // The raw body of the last request to the path, keys in the order sent.
    QString rawBody(const QString& path)
    {
        const QJsonArray requests = m_service->requests();
        for (qsizetype i = requests.size() - 1; i >= 0; --i) {
            if (requests.at(i).toObject().value("path").toString() == path)
                return requests.at(i).toObject().value("body").toString();
        }
        return {};
    }

    UserPlaylist playlistNamed(LibraryRepository& library, const QString& id)
    {
        for (const UserPlaylist& playlist : await(library.myPlaylists())) {
            if (playlist.id == id)
                return playlist;
        }
        return {};
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void init() { resetService(*m_service); }

    void theFavouriteToggleFlipsOnTheService()
    {
        const auto library = signedIn();
        QCOMPARE(await(library->toggleFavoriteTrack(1009, 2)), true);
        QCOMPARE(rawBody("/favorites/tracks"), QStringLiteral(R"({"post_id":1009,"track_index":2})"));
        const QList<TrackLight> favourites = await(library->favoriteTracks());
        QCOMPARE(favourites.size(), 1);
        QCOMPARE(favourites.first().postId, 1009);
        QCOMPARE(favourites.first().trackIndex, 2);
        QCOMPARE(await(library->toggleFavoriteTrack(1009, 2)), false);
        QVERIFY(await(library->favoriteTracks()).isEmpty());
    }

    void thePostFavouriteToggleFlipsOnTheService()
    {
        const auto library = signedIn();
        QCOMPARE(await(library->toggleFavoritePost(1043)), true);
        QCOMPARE(rawBody("/favorites/posts"), QStringLiteral(R"({"post_id":1043})"));
        QCOMPARE(await(library->toggleFavoritePost(1001)), true);
        const QList<PostCard> favourites = await(library->favoritePosts());
        QCOMPARE(favourites.size(), 2);
        QCOMPARE(favourites.at(0).postId, 1043);
        QCOMPARE(favourites.at(1).postId, 1001);
        QCOMPARE(await(library->summary()).favPosts, 2);
        QCOMPARE(await(library->toggleFavoritePost(1043)), false);
        QCOMPARE(await(library->favoritePosts()).size(), 1);
    }

    void theFollowToggleFlipsOnTheService()
    {
        const auto library = signedIn();
        QCOMPARE(await(library->toggleFollow(104)), true);
        QCOMPARE(rawBody("/follows/artists"), QStringLiteral(R"({"term_id":104})"));
        const QList<Artist> followed = await(library->followedArtists());
        QCOMPARE(followed.size(), 1);
        QCOMPARE(followed.first().id, 104);
        QVERIFY(followed.first().isFollowed);
        QCOMPARE(await(library->toggleFollow(104)), false);
        QVERIFY(await(library->followedArtists()).isEmpty());
    }

    void createSendsItsFieldsInOrderAndAnswersThePlaylist_data()
    {
        QTest::addColumn<bool>("isPublic");
        QTest::addColumn<QString>("visibility");
        QTest::newRow("private") << false << "private";
        QTest::newRow("public") << true << "public";
    }
    void createSendsItsFieldsInOrderAndAnswersThePlaylist()
    {
        QFETCH(bool, isPublic);
        QFETCH(QString, visibility);
        const auto library = signedIn();
        const UserPlaylist created = await(library->create(QStringLiteral("شب‌های تهران"), QStringLiteral("آرام"), isPublic));
        QCOMPARE(rawBody("/playlists"),
                 QStringLiteral(R"({"name":"شب‌های تهران","desc":"آرام","visibility":"%1"})").arg(visibility));
        QVERIFY(!created.id.isEmpty());
        QCOMPARE(created.title, QStringLiteral("شب‌های تهران"));
        QCOMPARE(created.isPublic, isPublic);
        QCOMPARE(created.trackCount, 0);
        QCOMPARE(playlistNamed(*library, created.id), created);
    }

    void aTrackIsAddedOnceThenFoundAlreadyThere()
    {
        const auto library = signedIn();
        const UserPlaylist created = await(library->create(QStringLiteral("تازه"), QString(), false));
        QCOMPARE(await(library->addTrack(created.id, 1043, 0)), true);
        QCOMPARE(rawBody("/playlists/" + created.id + "/tracks"), QStringLiteral(R"({"post_id":1043,"track_index":0})"));
        QCOMPARE(await(library->addTrack(created.id, 1043, 0)), false);
        QCOMPARE(playlistNamed(*library, created.id).trackCount, 1);
    }

    void aPlaylistIdIsOnePathSegment()
    {
        // The demo catalog with a playlist whose id holds a slash and a question mark.
        QFile demo(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QJsonObject catalog = QJsonDocument::fromJson(demo.readAll()).object();
        QJsonArray playlists = catalog.value("user_playlists").toArray();
        playlists.append(QJsonObject{{"playlist_id", "mix/2024?new"}, {"owner", 1}, {"title", "ترکیبی"}, {"tracks", QJsonArray()}});
        catalog.insert("user_playlists", playlists);
        serveFixture(*m_service, QStringLiteral("catalog"), catalog);

        const auto library = signedIn();
        QCOMPARE(await(library->addTrack(QStringLiteral("mix/2024?new"), 1001, 0)), true);
        const QList<SeenRequest> seen = seenRequests(*m_service);
        QCOMPARE(seen.last().path, QStringLiteral("/playlists/mix%2F2024%3Fnew/tracks"));
        QVERIFY(seen.last().query.isEmpty());
        QCOMPARE(playlistNamed(*library, QStringLiteral("mix/2024?new")).trackCount, 1);
    }

    void anUnknownPlaylistIsTheServicesFailure()
    {
        QVERIFY_THROWS_EXCEPTION(ApiException, await(signedIn()->addTrack(QStringLiteral("nope"), 1001, 0)));
    }

    void aGuestIsAskedToSignIn_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("favourite") << 0;
        QTest::newRow("create") << 1;
        QTest::newRow("add a track") << 2;
        QTest::newRow("favourite post") << 3;
        QTest::newRow("follow") << 4;
    }
    void aGuestIsAskedToSignIn()
    {
        QFETCH(int, write);
        const auto guest = LibraryRepository::create(ApiClient::create(freshTokenStorage()));
        try {
            if (write == 0)
                await(guest->toggleFavoriteTrack(1001, 0));
            else if (write == 1)
                await(guest->create(QStringLiteral("x"), QString(), false));
            else if (write == 2)
                await(guest->addTrack(QStringLiteral("pl_sara_road"), 1001, 0));
            else if (write == 3)
                await(guest->toggleFavoritePost(1001));
            else
                await(guest->toggleFollow(104));
            QFAIL("the write succeeded");
        } catch (const ApiException& error) {
            QVERIFY(error.needsLogin());
            QCOMPARE(error.message(), QStringLiteral("برای ادامه وارد حساب کاربری خود شوید."));
        }
    }
};

LIRAFON_TEST_MAIN(TestLibraryRepository)
#include "tst_library_repository.moc"
