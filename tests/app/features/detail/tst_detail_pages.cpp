// The post and official playlist pages' rules as tables: which view stands for the post's holder,
// the facts of both headers, the lyric of a track menu, the post menu's track, the tracks the page
// hands to the player, the rows refused by their gate, and the playlist's artist line and plain
// description.
#include "features/detail/playlist_page_state.h"
#include "features/detail/post_detail_state.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;

namespace {

using PostValue = AsyncValue<PostDetail>;

// Builds a track that differs from its siblings only in title, index and playability. The shared
// post id 700 and cover are what the tests below expect to find again in the player's tracks.
Track trackNamed(const QString& title, qint64 index, bool playable = true)
{
    Track track;
    track.postId = 700;
    track.trackIndex = index;
    track.title = title;
    track.singer = QStringLiteral("آرمان");
    track.cover = QStringLiteral("http://127.0.0.1/cover.png");
    track.deeplink = QStringLiteral("lirafon://track/700");
    track.playable = playable;
    // A track that is not playable also gets no stream, so both signs of it agree. The gate test
    // clears the streams separately to tell the two apart.
    if (playable)
        track.playback.insert(QStringLiteral("high"), QStringLiteral("http://127.0.0.1/a.mp3"));
    return track;
}

// Builds a post with tracks numbered from 0. Its cover differs from the tracks' cover, so a test
// can tell which of the two was used.
PostDetail postWith(int tracks, bool firstPlayable = true)
{
    PostDetail post;
    post.postId = 700;
    post.title = QStringLiteral("آلبوم");
    post.cover = QStringLiteral("http://127.0.0.1/post.png");
    // firstPlayable touches track 0 alone; later tracks are playable whatever it says. With one
    // track and false, the whole post is locked.
    for (int i = 0; i < tracks; ++i)
        post.tracks.append(trackNamed(QStringLiteral("ترک %1").arg(i), i, i > 0 || firstPlayable));
    return post;
}

// The id goes into the thumbnail's address, so singer 102 has artist-102.png and a mix-up between
// two singers shows in the image as well.
Term singer(qint64 id, const QString& name)
{
    Term term;
    term.id = id;
    term.name = name;
    term.thumbnail = QStringLiteral("http://127.0.0.1/artist-%1.png").arg(id);
    return term;
}

// Makes the error an AsyncValue carries without throwing it.
std::exception_ptr failed()
{
    return std::make_exception_ptr(std::runtime_error("no service"));
}

Gate loginGate()
{
    Gate gate;
    gate.action = QStringLiteral("login");
    gate.message = QStringLiteral("وارد شوید");
    return gate;
}

// The post's holder in the state a table row names.
PostValue postIn(const QString& state)
{
    if (state == u"failed")
        return PostValue::failure(failed());
    // A retry after a failure has no earlier post to show, unlike the reload states further down,
    // which start from loaded data.
    if (state == u"retrying")
        return PostValue::failure(failed()).reloading();
    // The two names differ only in having 3 tracks or 1. The single one is playable, so without
    // the playlist flag it would be the post that plays at once.
    if (state == u"playlist" || state == u"playlist of one") {
        PostDetail playlist = postWith(state == u"playlist" ? 3 : 1);
        playlist.isPlaylist = true;
        return PostValue::data(playlist);
    }
    if (state == u"one playable")
        return PostValue::data(postWith(1));
    if (state == u"one locked")
        return PostValue::data(postWith(1, false));
    if (state == u"two")
        return PostValue::data(postWith(2));
    if (state == u"none")
        return PostValue::data(postWith(0));
    // Here the holder already has a post when the new load starts, so there is something to keep
    // on screen.
    if (state == u"reloading")
        return PostValue::data(postWith(2)).reloading();
    // The error is laid over a holder that had loaded data, to check which of the two the page
    // prefers.
    if (state == u"reload failed")
        return PostValue::data(postWith(2)).withError(failed());
    // Reached by the name "loading" and by any name not matched above, so a misspelt state in a
    // row would be tested as a first load.
    return PostValue::loading();
}

} // namespace

// The tables name states and flags as plain values, and the slots build the posts, tracks and
// playlists from them with the helpers above. What is checked are static functions, so no window
// or service is needed.
class TestDetailPages : public QObject {
    Q_OBJECT

private slots:
    void postPageChoosesItsView_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<int>("view");
        QTest::newRow("first load") << "loading" << int(PostDetailState::Skeleton);
        QTest::newRow("failed") << "failed" << int(PostDetailState::Failure);
        // The old error no longer counts once the retry runs: the skeleton replaces the failure
        // view.
        QTest::newRow("retry after a failure") << "retrying" << int(PostDetailState::Skeleton);
        QTest::newRow("a playlist post") << "playlist" << int(PostDetailState::Playlist);
        // The playlist flag is decided before the number of tracks, so one playable track does not
        // lead to SinglePlay here.
        QTest::newRow("a playlist post of one track") << "playlist of one" << int(PostDetailState::Playlist);
        QTest::newRow("one playable track") << "one playable" << int(PostDetailState::SinglePlay);
        // SinglePlay needs exactly one track that can play. A locked one gets the normal body, as
        // do two tracks or none.
        QTest::newRow("one locked track") << "one locked" << int(PostDetailState::Body);
        QTest::newRow("two tracks") << "two" << int(PostDetailState::Body);
        QTest::newRow("no tracks") << "none" << int(PostDetailState::Body);
        QTest::newRow("a reload keeps the post") << "reloading" << int(PostDetailState::Body);
        // The error wins over the post loaded earlier, while a reload still running, in the row
        // above, keeps the post on screen.
        QTest::newRow("a failed reload shows the failure") << "reload failed" << int(PostDetailState::Failure);
    }
    void postPageChoosesItsView()
    {
        QFETCH(QString, post);
        QFETCH(int, view);
        // Both sides are compared as int because the table's column holds the view as an int.
        QCOMPARE(int(PostDetailState::pageViewOf(postIn(post))), view);
    }

    void postFacts_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("dateJalali");
        QTest::addColumn<bool>("withTrackCount");
        QTest::addColumn<QStringList>("facts");
        const QString date = QStringLiteral("۱ فروردین ۱۴۰۳");
        // The facts come in a fixed order: count, views, date. The numbers appear in Latin digits
        // without grouping, as in 117736.
        QTest::newRow("narrow: count, views, date")
            << 6 << qint64(117736) << QStringLiteral("۱۴۰۳/۰۱/۰۱") << true
            << QStringList{QStringLiteral("6 ترک"), QStringLiteral("117736 بازدید"), date};
        QTest::newRow("desktop: no count")
            << 6 << qint64(117736) << QStringLiteral("۱۴۰۳/۰۱/۰۱") << false << QStringList{QStringLiteral("117736 بازدید"), date};
        // Zero tracks, zero views and an empty date each drop their fact, so the list is empty
        // instead of showing zeros.
        QTest::newRow("no tracks, no views, no date") << 0 << qint64(0) << QString() << true << QStringList{};
        QTest::newRow("one track without views") << 1 << qint64(0) << QStringLiteral("۱۴۰۳/۰۱/۰۱") << true
                                                << QStringList{QStringLiteral("1 ترک"), date};
    }
    void postFacts()
    {
        QFETCH(int, tracks);
        QFETCH(qint64, views);
        QFETCH(QString, dateJalali);
        QFETCH(bool, withTrackCount);
        QFETCH(QStringList, facts);
        PostDetail post = postWith(tracks);
        post.views = views;
        post.dateJalali = dateJalali;
        // The date text is passed in ready for display, the same for every row. In the row with an
        // empty dateJalali it must still be left out, so the post's own field decides whether a
        // date is shown.
        QCOMPARE(PostPage::facts(post, withTrackCount, QStringLiteral("۱ فروردین ۱۴۰۳")), facts);
    }

    void trackMenuLyricFallsBackToThePosts_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("postLyric");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its own") << QStringLiteral("خودش") << QStringLiteral("پست") << QStringLiteral("خودش");
        // An empty lyric on the track is what makes the post's lyric step in; a track with its own
        // lyric keeps it.
        QTest::newRow("none of its own") << QString() << QStringLiteral("پست") << QStringLiteral("پست");
        QTest::newRow("none at all") << QString() << QString() << QString();
    }
    void trackMenuLyricFallsBackToThePosts()
    {
        QFETCH(QString, own);
        QFETCH(QString, postLyric);
        QFETCH(QString, shown);
        PostDetail post = postWith(2);
        post.lyric = postLyric;
        // The lyric is set on the second track and asked for by index 1, so an answer taken from
        // track 0 would miss it.
        post.tracks[1].lyric = own;
        QCOMPARE(PostPage::lyricOf(post, 1), shown);
    }

    void everyTrackGoesToThePlayerWithASource()
    {
        // Track 0 is not playable and track 2 has a gate, yet all three must reach the player
        // marked as having a source and in the post's order.
        PostDetail post = postWith(3, false);
        post.tracks[2].gate = loginGate();
        // The track gets an artist here, so the empty list expected below shows that the track's
        // artists are not copied into the light form.
        post.tracks[2].artists = {ArtistRef{}};
        const QList<TrackLight> lights = PostPage::lightsOf(post);
        QCOMPARE(lights.size(), 3);
        for (int i = 0; i < lights.size(); ++i) {
            const TrackLight& light = lights.at(i);
            QVERIFY(light.hasSource);
            QCOMPARE(light.trackIndex, qint64(i));
            QCOMPARE(light.postId, qint64(700));
            QCOMPARE(light.title, post.tracks.at(i).title);
            QCOMPARE(light.deeplink, post.tracks.at(i).deeplink);
            QVERIFY(!light.isAlbum);
            QVERIFY(light.artists.isEmpty());
            QVERIFY(light.shareUrl.isEmpty());
        }
    }

    void postMenuTrack_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasSource");
        QTest::newRow("the first track") << 2 << QStringLiteral("ترک 0") << true;
        // Without tracks the menu falls back to the post itself: its title and cover, index 0 and
        // no source.
        QTest::newRow("a post without tracks") << 0 << QStringLiteral("آلبوم") << false;
    }
    void postMenuTrack()
    {
        QFETCH(int, tracks);
        QFETCH(QString, title);
        QFETCH(bool, hasSource);
        const TrackLight track = PostPage::postMenuTrack(postWith(tracks));
        QCOMPARE(track.postId, qint64(700));
        QCOMPARE(track.trackIndex, qint64(0));
        QCOMPARE(track.title, title);
        QCOMPARE(track.hasSource, hasSource);
        // The two covers differ, so this tells the first track's picture from the post's.
        QCOMPARE(track.cover, tracks ? QStringLiteral("http://127.0.0.1/cover.png") : QStringLiteral("http://127.0.0.1/post.png"));
    }

    // A row is refused when two things hold together: the track cannot play and it has a gate. The
    // rows combine the playable flag, the streams and the gate to show that neither condition is
    // enough alone.
    void aRowIsRefusedOnlyByTheGateOfATrackThatCannotPlay_data()
    {
        QTest::addColumn<bool>("playable");
        QTest::addColumn<bool>("streams");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("refused");
        QTest::newRow("playable") << true << true << false << false;
        QTest::newRow("playable, with a gate") << true << true << true << false;
        QTest::newRow("not playable, with a gate") << false << false << true << true;
        // The track is flagged playable but has no stream, which counts as unable to play, so its
        // gate refuses the row.
        QTest::newRow("no streams, with a gate") << true << false << true << true;
        // This track cannot play either, but without a gate there is no message to refuse it with,
        // so the row goes on to the player.
        QTest::newRow("not playable, no gate: handed over") << false << false << false << false;
    }
    void aRowIsRefusedOnlyByTheGateOfATrackThatCannotPlay()
    {
        QFETCH(bool, playable);
        QFETCH(bool, streams);
        QFETCH(bool, gate);
        QFETCH(bool, refused);
        Track track = trackNamed(QStringLiteral("یک"), 0, playable);
        // Clears what trackNamed added for a playable track; for one that is not playable the map
        // is empty already.
        if (!streams)
            track.playback.clear();
        if (gate)
            track.gate = loginGate();
        QCOMPARE(PostPage::refusedByGate(track), refused);
        // Checked in each row apart from the gate, so the two functions cannot drift: either a
        // missing flag or missing streams is enough.
        QCOMPARE(PostPage::cannotPlay(track), !playable || !streams);
    }

    void singersBecomeTheArtistLine()
    {
        PostDetail post = postWith(1);
        // The terms under the "singer" key feed both the joined line and artists(), and their
        // order is kept in both results.
        post.taxonomies.insert(QStringLiteral("singer"), {singer(101, QStringLiteral("مهسا")), singer(102, QStringLiteral("فرزاد"))});
        QCOMPARE(PostPage::singerLine(post), QStringLiteral("مهسا & فرزاد"));
        const QList<ArtistRef> refs = PostPage::artistRefsFromTerms(post.artists());
        QCOMPARE(refs.size(), 2);
        QCOMPARE(refs.at(1).id, qint64(102));
        QCOMPARE(refs.at(1).name, QStringLiteral("فرزاد"));
        QCOMPARE(refs.at(1).image, QStringLiteral("http://127.0.0.1/artist-102.png"));
        // A term gives an id, a name and a picture, but no deeplink, so the reference leaves it
        // empty.
        QVERIFY(refs.at(1).deeplink.isEmpty());
        // A post without singers gives an empty line with no separator.
        QCOMPARE(PostPage::singerLine(postWith(1)), QString());
    }

    void playlistFacts_data()
    {
        QTest::addColumn<qint64>("trackCount");
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("dateJalali");
        QTest::addColumn<QStringList>("facts");
        // Unlike a post's facts, a playlist's count is shown even at zero, while zero views and an
        // empty date are still left out.
        QTest::newRow("an empty playlist still counts") << qint64(0) << qint64(0) << QString() << QStringList{QStringLiteral("0 ترک")};
        QTest::newRow("count, views, date") << qint64(10) << qint64(13752) << QStringLiteral("۱۴۰۳/۰۲/۱۲")
                                            << QStringList{QStringLiteral("10 ترک"), QStringLiteral("13752 بازدید"), QStringLiteral("تاریخ")};
    }
    void playlistFacts()
    {
        QFETCH(qint64, trackCount);
        QFETCH(qint64, views);
        QFETCH(QString, dateJalali);
        QFETCH(QStringList, facts);
        AdminPlaylist playlist;
        playlist.trackCount = trackCount;
        playlist.views = views;
        playlist.dateJalali = dateJalali;
        // The second argument is the display text of the date. The row with a date expects this
        // text and not the value of dateJalali.
        QCOMPARE(PlaylistPage::facts(playlist, QStringLiteral("تاریخ")), facts);
    }

    void playlistArtistLineAndDescription_data()
    {
        QTest::addColumn<bool>("withArtist");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("artistLine");
        QTest::addColumn<QString>("description");
        QTest::newRow("no artist, no content") << false << QString() << QString() << QString();
        QTest::newRow("an artist") << true << QStringLiteral("<p>آرام</p>") << QStringLiteral("مهسا") << QStringLiteral("آرام");
        // Traced through: the tags go but the text inside them stays, so the x remains, joined to
        // the next word; &amp; becomes &; and the border between the two paragraphs becomes one
        // space.
        QTest::newRow("markup and entities become plain text")
            << false << QStringLiteral("<p>فهرستی <b>خالی</b> &amp; <script>x</script>آرام</p><p>شب</p>") << QString()
            << QStringLiteral("فهرستی خالی & xآرام شب");
    }
    void playlistArtistLineAndDescription()
    {
        QFETCH(bool, withArtist);
        QFETCH(QString, content);
        QFETCH(QString, artistLine);
        QFETCH(QString, description);
        AdminPlaylist playlist;
        // Without this the playlist keeps its default artist, which must give an empty line.
        if (withArtist)
            playlist.artist = singer(101, QStringLiteral("مهسا"));
        playlist.content = content;
        QCOMPARE(PlaylistPage::artistLine(playlist), artistLine);
        QCOMPARE(PlaylistPage::description(playlist), description);
    }

    // The same states as for a post, but loaded data has a single view here, since nothing in a
    // playlist's content changes the choice.
    void playlistPageChoosesItsView_data()
    {
        QTest::addColumn<QString>("playlist");
        QTest::addColumn<int>("view");
        QTest::newRow("first load") << "loading" << int(PlaylistPageState::Skeleton);
        QTest::newRow("failed") << "failed" << int(PlaylistPageState::Failure);
        QTest::newRow("retry") << "retrying" << int(PlaylistPageState::Skeleton);
        QTest::newRow("loaded") << "loaded" << int(PlaylistPageState::Loaded);
        QTest::newRow("reloading") << "reloading" << int(PlaylistPageState::Loaded);
        // As on the post page, an error after a successful load replaces the loaded view.
        QTest::newRow("a failed reload shows the failure") << "reload failed" << int(PlaylistPageState::Failure);
    }
    void playlistPageChoosesItsView()
    {
        QFETCH(QString, playlist);
        QFETCH(int, view);
        using Value = AsyncValue<AdminPlaylist>;
        // The last branch takes "loaded" and any name not listed, so a misspelt state would be
        // tested as loaded data. A default playlist is enough, as its fields stay empty in all the
        // rows with data.
        const Value value = playlist == u"loading"    ? Value::loading()
                          : playlist == u"failed"     ? Value::failure(failed())
                          : playlist == u"retrying"   ? Value::failure(failed()).reloading()
                          : playlist == u"reloading"  ? Value::data(AdminPlaylist()).reloading()
                          : playlist == u"reload failed" ? Value::data(AdminPlaylist()).withError(failed())
                                                      : Value::data(AdminPlaylist());
        QCOMPARE(int(PlaylistPageState::pageViewOf(value)), view);
    }
};

// As the class is declared in this .cpp file, its moc output has to be included after it for the
// slots to be found and run.
LIRAFON_TEST_MAIN(TestDetailPages)
#include "tst_detail_pages.moc"
