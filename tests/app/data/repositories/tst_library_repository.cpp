// The library over real HTTP: the favourite and follow toggles that the service flips and that its
// lists then show, a new playlist sent with its keys in order, a track added once and then found
// already there, a playlist changed (only the keys given, in order), read with its tracks, its
// tracks removed and reordered, deleted; a long liked list read whole; a playlist id outside [A-Za-z0-9_-] sending nothing; the
// public page of a user; and a guest refused with the service's sign-in error.
#include "request_log.h"

#include "api_session.h"
#include "client_harness.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "core/network/rest_request.h"
#include "data/repositories/library_repository.h"

#include <QtTest>

#include <algorithm>

using namespace lirafon;
using namespace lirafon::test;

// Tests mostly follow one pattern: write through the repository, check the exact body the service
// logged, then read the library again to see the change. The service process is the only state the
// tests share, and it is reset before every row, so exact list sizes can be asserted.
class TestLibraryRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    // Every call makes separate token storage, saves an opened session in it and builds a library
    // on it. The session is saved before the client is created from the same storage. Tests that
    // make several calls keep the result in a local.
    std::shared_ptr<LibraryRepository> signedIn()
    {
        const auto tokens = freshTokenStorage();
        saveOpenedSession(*m_service, *tokens);
        return LibraryRepository::create(ApiClient::create(tokens));
    }

    // The raw body of the last request to the path, keys in the order sent.
    QString rawBody(const QString& path)
    {
        // The body is compared as text because parsing it into a `QJsonObject` would sort the keys
        // and lose the order being tested.
        const QJsonArray requests = m_service->requests();
        // Goes from newest to oldest, so with three requests it looks at 2, 1, 0. The index is
        // signed, which lets it reach -1 and end the loop, also when the log is empty.
        for (qsizetype i = requests.size() - 1; i >= 0; --i) {
            // Only the path is compared, not the method. A later read of the same path would hide
            // the write, so callers ask for the body right after the write they mean.
            if (requests.at(i).toObject().value("path").toString() == path)
                return requests.at(i).toObject().value("body").toString();
        }
        // An empty result means that no request went to the path, or that the latest one had no
        // body.
        return {};
    }

    // Looks the playlist up in the user's own list instead of reading it by id. When it is absent
    // the result is a default record with an empty `id`, which the deletion test uses as its sign
    // that the playlist is gone.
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
    // Runs before each data row as well, so favourites, follows and playlists left by one row do
    // not reach the next.
    void init() { resetService(*m_service); }

    void theFavouriteToggleFlipsOnTheService()
    {
        const auto library = signedIn();
        // The result is the state after the toggle: true when the track has become a favourite,
        // false when the same call has taken it out again. Post and track index together name the
        // track.
        QCOMPARE(await(library->toggleFavoriteTrack(1009, 2)), true);
        QCOMPARE(rawBody("/favorites/tracks"), QStringLiteral(R"({"post_id":1009,"track_index":2})"));
        const QList<TrackLight> favourites = await(library->favoriteTracks());
        QCOMPARE(favourites.size(), 1);
        QCOMPARE(favourites.first().postId, 1009);
        QCOMPARE(favourites.first().trackIndex, 2);
        QCOMPARE(await(library->toggleFavoriteTrack(1009, 2)), false);
        QVERIFY(await(library->favoriteTracks()).isEmpty());
    }

    // Thousands of liked tracks come whole and in order, each with its own fields.
    void aLongLikedListIsReadWhole()
    {
        constexpr int kTracks = 5000;
        // Has the service fill the list itself, which spares the test thousands of toggles.
        m_service->control(QStringLiteral("favorite-tracks"), {{QStringLiteral("count"), kTracks}});
        const QList<TrackLight> favourites = await(signedIn()->favoriteTracks());
        QCOMPARE(favourites.size(), kTracks);
        // Checks both ends of the list. For 0 the post is 700000 and the title ends in " 1"; for
        // 4999 they are 704999 and " 5000". A lost, repeated or shifted record would move the last
        // one.
        for (int n : {0, kTracks - 1}) {
            const TrackLight& track = favourites.at(n);
            QCOMPARE(track.postId, 700000 + n);
            // The space before the number matters: without it a title ending in 11 would also pass
            // for 1.
            QVERIFY2(track.title.endsWith(QStringLiteral(" %1").arg(n + 1)), qPrintable(track.title));
            QCOMPARE(track.deeplink, QStringLiteral("lirafon://track/%1").arg(700000 + n));
            QVERIFY(track.cover.endsWith(QStringLiteral("post-%1.jpg").arg(700000 + n)));
        }
        // Looks for one track with artists anywhere in the list, since a track may have none.
        QVERIFY(std::any_of(favourites.cbegin(), favourites.cend(), [](const TrackLight& track) { return !track.artists.isEmpty(); }));
    }

    void thePostFavouriteToggleFlipsOnTheService()
    {
        const auto library = signedIn();
        QCOMPARE(await(library->toggleFavoritePost(1043)), true);
        QCOMPARE(rawBody("/favorites/posts"), QStringLiteral(R"({"post_id":1043})"));
        QCOMPARE(await(library->toggleFavoritePost(1001)), true);
        const QList<PostCard> favourites = await(library->favoritePosts());
        QCOMPARE(favourites.size(), 2);
        // The list keeps the order of adding, oldest first: 1043 was liked before 1001.
        QCOMPARE(favourites.at(0).postId, 1043);
        QCOMPARE(favourites.at(1).postId, 1001);
        // The summary's count is a separate answer of the service and must agree with the list.
        QCOMPARE(await(library->summary()).favPosts, 2);
        // Toggling one post off must leave the other in place.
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
        // Records in the followed list must carry the flag themselves, so a screen showing them
        // needs no second lookup.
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
        // The boolean goes out as a word: false becomes `private` and true becomes `public`,
        // filled in for `%1`.
        QCOMPARE(rawBody("/playlists"),
                 QStringLiteral(R"({"name":"شب‌های تهران","desc":"آرام","visibility":"%1"})").arg(visibility));
        QVERIFY(!created.id.isEmpty());
        QCOMPARE(created.title, QStringLiteral("شب‌های تهران"));
        QCOMPARE(created.isPublic, isPublic);
        QCOMPARE(created.trackCount, 0);
        // Compares whole records, so the answer to the creation must match what the service then
        // lists, field by field as the type's equality defines it.
        QCOMPARE(playlistNamed(*library, created.id), created);
    }

    void aTrackIsAddedOnceThenFoundAlreadyThere()
    {
        const auto library = signedIn();
        const UserPlaylist created = await(library->create(QStringLiteral("تازه"), QString(), false));
        // True means the track was added. The repeated call below answers false instead of
        // throwing, so a caller can tell an existing track from a failure, and the count stays at
        // one.
        QCOMPARE(await(library->addTrack(created.id, 1043, 0)), true);
        QCOMPARE(rawBody("/playlists/" + created.id + "/tracks"), QStringLiteral(R"({"post_id":1043,"track_index":0})"));
        QCOMPARE(await(library->addTrack(created.id, 1043, 0)), false);
        QCOMPARE(playlistNamed(*library, created.id).trackCount, 1);
    }

    void aPlaylistIdOutsideItsAlphabetSendsNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sent");
        // This id is well formed but names no playlist, so its calls reach the service and fail
        // there. The ids in the other rows are refused before a request is made.
        QTest::newRow("letters, digits, _ and -") << "pl_1-A" << true;
        QTest::newRow("up a level") << "../me" << false;
        QTest::newRow("a slash") << "a/b" << false;
        QTest::newRow("a query") << "x?y=1" << false;
        QTest::newRow("a space") << "a b" << false;
        // Percent is outside the alphabet too, so an id encoded beforehand is refused rather than
        // decoded or encoded again.
        QTest::newRow("already encoded") << "%2F" << false;
        QTest::newRow("Persian") << "پلی" << false;
        QTest::newRow("empty") << "" << false;
    }
    void aPlaylistIdOutsideItsAlphabetSendsNothing()
    {
        QFETCH(QString, id);
        QFETCH(bool, sent);
        const auto library = signedIn();
        // Taken after signing in, so whatever that sent is not counted in the difference below.
        const qsizetype before = m_service->requests().size();
        // One call for each of the six operations here that put a playlist id into the path. They
        // are stored as functions so that one loop can expect the same exception from all of them.
        const std::function<void()> calls[] = {
            [&] { await(library->addTrack(id, 1001, 0)); },
            [&] { await(library->removeTrack(id, 1001, 0)); },
            [&] { await(library->playlist(id)); },
            [&] { await(library->update(id, true)); },
            [&] { await(library->reorder(id, {})); },
            [&] { await(library->deletePlaylist(id)); },
        };
        for (const auto& call : calls) {
            if (sent)
                QVERIFY_THROWS_EXCEPTION(ApiException, call()); // unknown to the service
            else
                QVERIFY_THROWS_EXCEPTION(InvalidPathName, call());
        }
        // Six calls must give exactly six requests, so a refused call is neither repeated nor
        // followed by another. For a malformed id the log must not grow at all.
        QCOMPARE(m_service->requests().size() - before, sent ? 6 : 0);
        // The last call is the deletion, whose path ends in the id, so this shows the id arriving
        // unchanged.
        if (sent)
            QCOMPARE(seenRequests(*m_service).last().path, QStringLiteral("/playlists/") + id);
    }

    void aPlaylistIsChangedReadReorderedAndDeleted()
    {
        const auto library = signedIn();
        const UserPlaylist made = await(library->create(QStringLiteral("تازه"), QStringLiteral("قدیمی"), false));
        const QString path = QStringLiteral("/playlists/") + made.id;
        // The order of adding is the starting order that the later checks compare against.
        for (const auto& [postId, index] : {std::pair{1043, 0}, {1001, 3}, {1009, 2}})
            QVERIFY(await(library->addTrack(made.id, postId, index)));

        // Only what is given goes, in the order name, desc, visibility.
        UserPlaylist changed = await(library->update(made.id, std::nullopt, QStringLiteral("نو"), QString()));
        // Visibility was passed as `nullopt`, so its key is absent. The description was given as
        // an empty string, so it is sent and clears the old text: leaving a field out and emptying
        // it are different requests.
        QCOMPARE(rawBody(path), QStringLiteral(R"({"name":"نو","desc":""})"));
        QCOMPARE(changed.title, QStringLiteral("نو"));
        QCOMPARE(changed.desc, QString());
        QVERIFY(!changed.isPublic);
        changed = await(library->update(made.id, true));
        QCOMPARE(rawBody(path), QStringLiteral(R"({"visibility":"public"})"));
        // The second update sent visibility alone, so the name set by the first must still stand.
        QCOMPARE(changed.title, QStringLiteral("نو"));
        QVERIFY(changed.isPublic);

        // Read: the playlist's fields and its tracks from one object.
        auto [playlist, tracks] = await(library->playlist(made.id));
        QCOMPARE(playlist.id, made.id);
        QCOMPARE(playlist.trackCount, 3);
        QVERIFY(playlist.isOwner);
        // Turns each track into `post:index`, such as `1043:0`, the same form that `reorder`
        // sends, so one comparison covers both identity and order.
        const auto keys = [](const QList<TrackLight>& list) {
            QStringList found;
            for (const TrackLight& track : list)
                found.append(QStringLiteral("%1:%2").arg(track.postId).arg(track.trackIndex));
            return found;
        };
        QCOMPARE(keys(tracks), (QStringList{"1043:0", "1001:3", "1009:2"}));

        // All three keys are passed, with the first track moved to the end. The list is then read
        // again, because the request body alone would not show that the service stored the new
        // order.
        await(library->reorder(made.id, {QStringLiteral("1001:3"), QStringLiteral("1009:2"), QStringLiteral("1043:0")}));
        // Must come before the next read, which would become the last request in the log.
        QCOMPARE(seenRequests(*m_service).last().method, QStringLiteral("PUT"));
        QCOMPARE(rawBody(path + QStringLiteral("/order")), QStringLiteral(R"({"items":["1001:3","1009:2","1043:0"]})"));
        QCOMPARE(keys(await(library->playlist(made.id)).second), (QStringList{"1001:3", "1009:2", "1043:0"}));

        await(library->removeTrack(made.id, 1009, 2));
        QCOMPARE(seenRequests(*m_service).last().method, QStringLiteral("DELETE"));
        QCOMPARE(rawBody(path + QStringLiteral("/tracks")), QStringLiteral(R"({"post_id":1009,"track_index":2})"));
        // Removing the middle track leaves the other two in the rearranged order, not the order of
        // adding.
        QCOMPARE(keys(await(library->playlist(made.id)).second), (QStringList{"1001:3", "1043:0"}));

        await(library->deletePlaylist(made.id));
        QCOMPARE(seenRequests(*m_service).last().method, QStringLiteral("DELETE"));
        // The lookup found nothing and returned its default record.
        QCOMPARE(playlistNamed(*library, made.id).id, QString());
        // A try block is used here because the error's code is checked as well as its type.
        // `QFAIL` makes the test fail if nothing is thrown.
        try {
            await(library->playlist(made.id));
            QFAIL("a deleted playlist was read");
        } catch (const ApiException& error) {
            QCOMPARE(error.code(), QStringLiteral("not_found"));
        }
    }

    void theOwnersPlaylistAndAnothersPublicOneAreRead()
    {
        const auto library = signedIn();
        const auto [playlist, tracks] = await(library->playlist(QStringLiteral("pl_maryam_night")));
        QVERIFY(!playlist.isOwner);
        QVERIFY(playlist.isPublic);
        QCOMPARE(playlist.owner.id, 2);
        QCOMPARE(playlist.owner.name, QStringLiteral("مریم کاظمی"));
        QCOMPARE(tracks.size(), 4);
        // Another user's private playlist cannot be read, and the public one, though readable,
        // cannot be changed by someone who is not its owner.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(library->playlist(QStringLiteral("pl_maryam_secret"))));
        QVERIFY_THROWS_EXCEPTION(ApiException, await(library->update(QStringLiteral("pl_maryam_night"), false)));
    }

    void aPublicUsersPageComesWhole()
    {
        const auto library = signedIn();
        const PublicProfile maryam = await(library->publicUser(2));
        QCOMPARE(seenRequests(*m_service).last().path, QStringLiteral("/users/2/public"));
        QCOMPARE(maryam.user.id, 2);
        QCOMPARE(maryam.user.name(), QStringLiteral("مریم کاظمی"));
        QStringList playlists;
        for (const UserPlaylist& playlist : maryam.playlists)
            playlists.append(playlist.id);
        // The private playlist of the same user, refused in the test above, must not appear in
        // this list.
        QCOMPARE(playlists, (QStringList{"pl_maryam_night", "pl_maryam_rain"}));
        QCOMPARE(maryam.followedArtists.size(), 3);
        try {
            await(library->publicUser(3));
            QFAIL("a private user's page was read");
        } catch (const ApiException& error) {
            // A private user is answered with the same code as a deleted playlist, so the reply
            // does not say that the user exists.
            QCOMPARE(error.code(), QStringLiteral("not_found"));
        }
    }

    void aPublicUserReplyNeedsItsUser_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("read");
        // A missing user and one of the wrong type fail alike with `JsonTypeError`. The last row
        // leaves out both lists and is still accepted.
        QTest::newRow("no user") << QByteArray(R"({"playlists":[]})") << false;
        QTest::newRow("a user that is no object") << QByteArray(R"({"user":"x"})") << false;
        QTest::newRow("a user alone") << QByteArray(R"({"user":{"id":7}})") << true;
    }
    void aPublicUserReplyNeedsItsUser()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, read);
        // Despite the helper's name the status is 200: the route gives a successful answer with
        // the row's data inside, for example `{"ok":true,"data":{"user":{"id":7}}}`. The failure
        // therefore comes from reading the reply, not from the service.
        failRoute(*m_service, QStringLiteral("/users/7/public"), 200, R"({"ok":true,"data":)" + data + "}");
        const auto library = signedIn();
        if (!read) {
            QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(library->publicUser(7)));
            return;
        }
        const PublicProfile profile = await(library->publicUser(7));
        // The user came without a name, so one is built from the id. The absent lists read as
        // empty.
        QCOMPARE(profile.user.name(), QStringLiteral("کاربر 7"));
        QVERIFY(profile.playlists.isEmpty());
        QVERIFY(profile.followedArtists.isEmpty());
    }

    void anUnknownPlaylistIsTheServicesFailure()
    {
        // The id fits the allowed alphabet, so it passes the local check and the exception comes
        // from the service's answer.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(signedIn()->addTrack(QStringLiteral("nope"), 1001, 0)));
    }

    void aGuestIsAskedToSignIn_data()
    {
        // The number selects the branch in the test below; 4 falls to the final `else`.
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
        // No session is saved in this storage, which is what makes the library a guest's.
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
            // Without this line a write that went through for a guest would let the test pass.
            QFAIL("the write succeeded");
        } catch (const ApiException& error) {
            QVERIFY(error.needsLogin());
            // The text must match exactly, so the service's own message has to reach the caller
            // unaltered.
            QCOMPARE(error.message(), QStringLiteral("برای ادامه وارد حساب کاربری خود شوید."));
        }
    }
};

LIRAFON_TEST_MAIN(TestLibraryRepository)
#include "tst_library_repository.moc"
