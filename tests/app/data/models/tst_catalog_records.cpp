// The catalog's records read from the service's JSON, a table per family: defaults for missing keys
// and nulls, numbers truncated toward zero, a value of the wrong type failing the read with its key
// path; then the derived values, typed views and value semantics that screens and holders rely on.
#include "catalog_json.h"
#include "test_environment.h"

#include "data/models/public_user.h"
#include "data/models/admin_playlist.h"
#include "data/models/artist.h"
#include "data/models/explore_group.h"
#include "data/models/home_section.h"
#include "data/models/paged_state.h"
#include "data/models/post_comment.h"
#include "data/models/post_detail.h"
#include "data/models/search_results.h"
#include "data/models/term_detail.h"
#include "data/models/track.h"
#include "data/models/track_light.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Reads catalog records from small pieces of JSON and checks what comes out. The reading tests
// come in pairs: a data function fills rows through readRow() or failureRow(), which store a
// reader for the row's record type, and the test body calls that reader and compares either the
// printed record or the path of the failed key. Comparing text lets records of different types
// share one table. The remaining tests build or read records directly, then check values derived
// from them, how pages are joined, and equality, hash and printed form.
ArtistRef artistRef(qint64 id, const QString& name, const QString& deeplink = {})
{
    ArtistRef artist;
    artist.id = id;
    artist.name = name;
    artist.deeplink = deeplink;
    return artist;
}

// Fills only the members that the rows compare; the others keep their defaults, so the printed
// form still matches a read that sent nothing else. Inside, the local variable hides this
// function's name.
Term term(qint64 id, const QString& taxonomy, const QString& name = {})
{
    Term term;
    term.id = id;
    term.taxonomy = taxonomy;
    term.name = name;
    return term;
}

// Gives a comment that is recognisable by its id, which is enough to follow its place when pages
// are joined.
PostComment comment(qint64 id)
{
    PostComment comment;
    comment.id = id;
    return comment;
}

} // namespace

// Keeps its row helpers outside the slots section, because QTest runs private slots as tests. Each
// pair of data function and body must agree on column names and types, since QFETCH looks a value
// up by its name and fails on a mismatch.
class CatalogRecordsTest : public QObject {
    Q_OBJECT

private:
    // Sets the three columns that readRow() fills in this same order: reader, JSON, printed
    // record. It has to run before the first row is added.
    static void readColumns()
    {
        QTest::addColumn<PrintedRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
    }
    // Same first two columns as for the rows that read, but the last one holds a key path, which
    // failureRow() fills.
    static void failureColumns()
    {
        QTest::addColumn<PrintedRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("keyPath");
    }
    // Turns the expected record into its printed form at once, while its type is still known. From
    // then on the row holds a reader and texts, so the test body needs no record type.
    template<class R>
    static void readRow(const char* name, const QByteArray& text, const R& expected)
    {
        QTest::newRow(name) << printedRead<R>() << text << expected.toString();
    }
    // R cannot be deduced from the arguments, so each call names it, unlike readRow(), which takes
    // it from the expected record.
    template<class R>
    static void failureRow(const char* name, const QByteArray& text, const char* keyPath)
    {
        QTest::newRow(name) << printedRead<R>() << text << QString::fromLatin1(keyPath);
    }

private slots:
    void tracksRead_data()
    {
        readColumns();
        // An empty object must print like a record built in C++, which ties the reader's defaults
        // to the members' initialisers.
        readRow("track from {}", "{}", Track());
        readRow("light track from {}", "{}", TrackLight());
        readRow("gate from {}", "{}", Gate());
        readRow("artist reference from {}", "{}", ArtistRef());
        readRow("download link from {}", "{}", DownloadLink());
        // Null for a text, a nested record, a map or a list counts the same as a missing key.
        readRow("nulls are defaults", "{'title': null, 'gate': null, 'playback': null, 'artists': null}", Track());

        Track truncated;
        truncated.postId = 12;
        // -3.5 becomes -3, so the cut goes toward zero and not down to -4; 245.99 likewise loses
        // its fraction and becomes 245.
        truncated.trackIndex = -3;
        truncated.duration = 245;
        readRow("numbers truncated toward zero", "{'post_id': 12.9, 'track_index': -3.5, 'duration': 245.99}",
                truncated);

        Track full;
        full.postId = 40;
        // The spaces around the title matter: texts are kept as sent and not trimmed.
        full.title = QStringLiteral(" باران ");
        full.artists = {artistRef(3, QStringLiteral("آرمان"), QStringLiteral("lirafon://artist/3"))};
        full.playback = {{QStringLiteral("low"), QStringLiteral("https://a/l.mp3")}};
        full.availableQualities = {QStringLiteral("low")};
        full.downloads = {DownloadLink{QStringLiteral("low"), QStringLiteral("۹۶"), QStringLiteral("https://a/d")}};
        full.gate = Gate{QStringLiteral("guest"), QStringLiteral("login"), QStringLiteral("وارد شوید")};
        full.playable = true;
        // The unknown key at the end holds a list and must be skipped without an error.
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
        // The namespace is needed because the fetched variable json hides the function of the same
        // name.
        QCOMPARE(read(test::json(json)), expected);
    }

    void tracksFailOnWrongTypes_data()
    {
        failureColumns();
        // Flags take JSON true or false only; 1 is a number and is not converted.
        failureRow<Track>("flag sent as 1", "{'is_fav': 1}", "is_fav");
        failureRow<Track>("title sent as a number", "{'title': 5}", "title");
        failureRow<Track>("number sent as text", "{'duration': '12'}", "duration");
        // Null is a default for a field but not for a list entry, where an artist reference must
        // be an object.
        failureRow<Track>("null inside a list", "{'artists': [null]}", "artists[0]");
        failureRow<Track>("nested wrong type", "{'artists': [{}, {'name': 5}]}", "artists[1].name");
        // The same holds for map entries: the key low is fine, and high is the one reported.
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
        // A read that succeeds gives an empty path, which matches no row, so it fails the
        // comparison just as a wrong path does.
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    void postsRead_data()
    {
        readColumns();
        readRow("post card from {}", "{}", PostCard());
        readRow("post detail from {}", "{}", PostDetail());
        readRow("video source from {}", "{}", VideoSource());
        readRow("bundle from {}", "{}", BundleDownload());
        readRow("official playlist from {}", "{}", AdminPlaylist());

        PostCard card;
        card.postId = 9;
        card.trackCount = 12;
        card.views = -3;
        card.isPlaylist = true;
        card.dateJalali = QStringLiteral("۱۴۰۳/۰۱/۰۵");
        readRow("card with truncated counts",
                "{'post_id': 9, 'track_count': 12.9, 'views': -3.5, 'is_playlist': true, 'date_jalali': '۱۴۰۳/۰۱/۰۵'}", card);

        PostDetail detail;
        detail.postId = 3;
        detail.tracks = {Track(), Track()};
        // Gives the second track its own index, so that a reader which swapped or repeated tracks
        // would print differently.
        detail.tracks[1].trackIndex = 1;
        detail.video = {VideoSource{QStringLiteral("720p"), QStringLiteral("https://v")}};
        // The JSON below sends singer before genre, but the order of map entries does not show in
        // the printed form, so both sides give the same text.
        detail.taxonomies = {{QStringLiteral("genre"), {term(4, QStringLiteral("genre"), QStringLiteral("پاپ"))}},
                             {QStringLiteral("singer"), {}}};
        detail.related = {PostCard()};
        readRow("detail with tracks, videos and terms",
                "{'post_id': 3, 'tracks': [{}, {'track_index': 1}], 'video': [{'quality': '720p', 'url': 'https://v'}], "
                "'taxonomies': {'singer': [], 'genre': [{'id': 4, 'taxonomy': 'genre', 'name': 'پاپ'}]}, 'related': [{}]}",
                detail);

        AdminPlaylist playlist;
        playlist.postId = 70;
        // Sets an optional member: a playlist without an artist would print null here and not an
        // empty term.
        playlist.artist = term(5, QStringLiteral("singer"));
        playlist.tracks = {TrackLight()};
        readRow("official playlist with its artist", "{'post_id': 70, 'artist': {'id': 5, 'taxonomy': 'singer'}, 'tracks': [{}]}",
                playlist);
    }
    void postsRead()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(read(test::json(json)), expected);
    }

    void postsFailOnWrongTypes_data()
    {
        failureColumns();
        failureRow<PostCard>("count as text", "{'track_count': '3'}", "track_count");
        // Unlike a null field, a null entry in the taxonomies map is an error, and the taxonomy
        // becomes part of the path.
        failureRow<PostDetail>("terms of a taxonomy null", "{'taxonomies': {'genre': null}}", "taxonomies.genre");
        failureRow<PostDetail>("terms not a list", "{'taxonomies': {'genre': {}}}", "taxonomies.genre");
        failureRow<PostDetail>("term not an object", "{'taxonomies': {'genre': [{}, 4]}}", "taxonomies.genre[1]");
        // The path goes through a map, a list and a record: taxonomy mood, entry 0, key id.
        failureRow<PostDetail>("term field", "{'taxonomies': {'mood': [{'id': 'x'}]}}", "taxonomies.mood[0].id");
        failureRow<PostDetail>("track inside", "{'tracks': [{'is_fav': 0}]}", "tracks[0].is_fav");
        failureRow<PostDetail>("video not a list", "{'video': {}}", "video");
        failureRow<AdminPlaylist>("artist as a number", "{'artist': 5}", "artist");
    }
    void postsFailOnWrongTypes()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    // An album has more than one track: a single track gives false and two give true. The counts
    // come from the genre and singer entries of the taxonomies, and a missing entry gives an empty
    // list.
    void postDetailDerivedValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isAlbum");
        QTest::addColumn<int>("genres");
        QTest::addColumn<int>("artists");
        QTest::newRow("no tracks, no terms") << QByteArray("{}") << false << 0 << 0;
        QTest::newRow("one track") << QByteArray("{'tracks': [{}]}") << false << 0 << 0;
        QTest::newRow("two tracks") << QByteArray("{'tracks': [{}, {}]}") << true << 0 << 0;
        // The mood entry is there to show that another taxonomy is counted in neither number.
        QTest::newRow("genres and singers")
            << QByteArray("{'taxonomies': {'genre': [{}, {}], 'singer': [{}], 'mood': [{}]}}") << false << 2 << 1;
        QTest::newRow("no genre entry") << QByteArray("{'taxonomies': {'mood': [{}]}}") << false << 0 << 0;
    }
    void postDetailDerivedValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isAlbum);
        QFETCH(int, genres);
        QFETCH(int, artists);
        const PostDetail detail = PostDetail::fromJson(test::json(json));
        QCOMPARE(detail.isAlbum(), isAlbum);
        QCOMPARE(detail.genres().size(), genres);
        QCOMPARE(detail.artists().size(), artists);
    }

    void artistsTermsAndReelsRead_data()
    {
        readColumns();
        readRow("artist from {}", "{}", Artist());
        readRow("term from {}", "{}", Term());
        readRow("reel from {}", "{}", Release());
        readRow("comment from {}", "{}", PostComment());

        Artist artist;
        artist.id = 11;
        artist.slug = QStringLiteral("arman-sadeghi");
        artist.followCount = 120;
        artist.isFollowed = true;
        artist.topTracks = {TrackLight()};
        artist.releases = {Release()};
        // Zero is a post id that was sent, which the record keeps apart from none at all; a plain
        // Release() would print null here.
        artist.releases[0].postId = 0;
        readRow("artist with lists",
                "{'id': 11, 'slug': 'arman-sadeghi', 'follow_count': 120.4, 'is_followed': true, 'top_tracks': [{}], "
                "'releases': [{'post_id': 0}]}",
                artist);

        Term genre = term(4, QStringLiteral("genre"));
        genre.parent = 2;
        genre.childCount = 3;
        readRow("child term", "{'id': 4, 'taxonomy': 'genre', 'parent': 2.0, 'child_count': 3}", genre);

        Release reel;
        reel.id = 8;
        reel.postId = -2;
        reel.artists = {artistRef(1, QStringLiteral("نوا"))};
        readRow("reel with its post", "{'id': 8, 'post_id': -2.7, 'artists': [{'id': 1, 'name': 'نوا'}]}", reel);
        // Null leaves the optional number unset, the same as a missing key, and does not turn it
        // into 0.
        readRow("reel post null", "{'post_id': null}", Release());

        PostComment reply = comment(5);
        reply.parent = 2;
        reply.authorId = 7;
        readRow("reply", "{'id': 5, 'parent': 2, 'author_id': 7}", reply);
    }
    void artistsTermsAndReelsRead()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(read(test::json(json)), expected);
    }

    void artistsTermsAndReelsFailOnWrongTypes_data()
    {
        failureColumns();
        failureRow<Artist>("followed as 1", "{'is_followed': 1}", "is_followed");
        // The first reel reads without error, but the text id two lists down still fails the whole
        // Artist, with both positions in the path.
        failureRow<Artist>("deep inside a reel", "{'releases': [{}, {'artists': [{'id': '3'}]}]}",
                           "releases[1].artists[0].id");
        failureRow<Term>("count as text", "{'count': '12'}", "count");
        failureRow<Release>("post id as text", "{'post_id': '12'}", "post_id");
        failureRow<PostComment>("content as a list", "{'content': ['a']}", "content");
    }
    void artistsTermsAndReelsFailOnWrongTypes()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    void commentText_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        // The tags differ in letter case, slash and spaces, and each gives exactly one line break.
        QTest::newRow("line break tags") << QStringLiteral("یک<br>دو<BR/>سه<br  />چهار")
                                         << QStringLiteral("یک\nدو\nسه\nچهار");
        // The line break and space between the two paragraphs do not add to the single blank line,
        // and the last paragraph end leaves nothing behind.
        QTest::newRow("paragraphs") << QStringLiteral("<p>اول</p>\n <P>دوم</p>") << QStringLiteral("اول\n\nدوم");
        QTest::newRow("tags go, entities decoded")
            << QStringLiteral("<b>عالی</b> &amp; &lt;زیبا&gt; &quot;آرام&quot; it&#039;s&nbsp;ok")
            << QStringLiteral("عالی & <زیبا> \"آرام\" it's ok");
        // The ampersand is decoded first, which leaves the entity for the less-than sign, and a
        // later step turns that into the sign itself. In the opposite order the text would stop
        // halfway.
        QTest::newRow("entities decoded once each, in order") << QStringLiteral("&amp;lt;") << QStringLiteral("<");
        // Nothing visible is left, so the result is empty and not a run of spaces.
        QTest::newRow("only spaces and empty tags") << QStringLiteral("  <p> </p> <span></span> ") << QString();
        // Line breaks already in the content are kept; only the ends are trimmed.
        QTest::newRow("plain lines kept") << QStringLiteral(" سطر اول\nسطر دوم ") << QStringLiteral("سطر اول\nسطر دوم");
    }
    void commentText()
    {
        QFETCH(QString, content);
        QFETCH(QString, text);
        PostComment comment;
        comment.content = content;
        QCOMPARE(comment.text(), text);
    }

    void homeSectionsRead_data()
    {
        readColumns();
        readRow("section from {}", "{}", HomeSection());
        readRow("title and cta null", "{'title': null, 'cta': null, 'items': null}", HomeSection());
        readRow("playlist card from {}", "{}", UserPlaylistCard());
        // The owner is a plain member, so null gives a PlaylistOwner of defaults, not an absent
        // one.
        readRow("playlist card with a null owner", "{'owner': null}", UserPlaylistCard());
        readRow("shortcut from {}", "{}", QuickAccessCard());
        readRow("slide from {}", "{}", BannerSlide());
        readRow("cta from {}", "{}", SectionCta());

        HomeSection section;
        section.id = QStringLiteral("s1");
        section.type = QStringLiteral("top_artists");
        section.title = SectionTitle{QStringLiteral("خواننده‌ها"), QStringLiteral("Artists")};
        section.layout = QStringLiteral("grid");
        section.rows = 2;
        section.cardBg = QStringLiteral("plain");
        // The first item has its keys in another order in the JSON; objects print by content, so
        // the texts still match.
        section.items = {test::json("{'id': 1, 'name': 'x'}"), QJsonObject()};
        // The members go in the order label, subtitle, link, image, gradient, so the two empty
        // braces are the subtitle and the image that the JSON leaves out.
        section.cta = SectionCta{QStringLiteral("برو"), {}, QStringLiteral("lirafon://post/1"), {}, {QStringLiteral("#fff")}};
        readRow("full section",
                "{'id': 's1', 'type': 'top_artists', 'title': {'fa': 'خواننده‌ها', 'en': 'Artists'}, 'layout': 'grid', "
                "'rows': 2.6, 'card_bg': 'plain', 'items': [{'name': 'x', 'id': 1}, {}], "
                "'cta': {'label': 'برو', 'link': 'lirafon://post/1', 'gradient': ['#fff']}}",
                section);

        UserPlaylistCard card;
        card.playlistId = QStringLiteral("pl_1");
        // -3.7 is cut to -3; the reader keeps a negative count instead of raising it to 0.
        card.trackCount = -3;
        card.covers = {QStringLiteral("a"), QStringLiteral("b")};
        card.owner = PlaylistOwner{7, QStringLiteral("سارا")};
        readRow("playlist card", "{'playlist_id': 'pl_1', 'track_count': -3.7, 'covers': ['a', 'b'], 'owner': {'id': 7, 'name': 'سارا'}}",
                card);
        UserPlaylistCard twelve;
        twelve.trackCount = 12;
        readRow("count truncated", "{'track_count': 12.9, 'covers': []}", twelve);
    }
    void homeSectionsRead()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(read(test::json(json)), expected);
    }

    void homeSectionsFailOnWrongTypes_data()
    {
        failureColumns();
        // Items are kept as raw objects whatever their fields, but each one has to be an object.
        failureRow<HomeSection>("an item that is not an object", "{'items': [{}, 1]}", "items[1]");
        failureRow<HomeSection>("title as text", "{'title': 'خانه'}", "title");
        failureRow<HomeSection>("rows as text", "{'rows': '2'}", "rows");
        failureRow<HomeSection>("cta gradient of numbers", "{'cta': {'gradient': [1]}}", "cta.gradient[0]");
        failureRow<UserPlaylistCard>("count as text", "{'track_count': '12'}", "track_count");
        failureRow<UserPlaylistCard>("a cover that is not text", "{'covers': ['a', null]}", "covers[1]");
        failureRow<UserPlaylistCard>("owner as text", "{'owner': 'سارا'}", "owner");
        failureRow<QuickAccessCard>("icon as a number", "{'icon': 3}", "icon");
        failureRow<BannerSlide>("link as a flag", "{'link': true}", "link");
    }
    void homeSectionsFailOnWrongTypes()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    // Lists the known type texts with their kinds, then texts that only come close. The match is
    // exact: another letter case or a trailing space gives unknown, as does a text that names no
    // listed kind.
    void sectionKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<SectionKind>("kind");
        QTest::newRow("banner_slider") << QStringLiteral("banner_slider") << SectionKind::bannerSlider;
        QTest::newRow("promo_banner") << QStringLiteral("promo_banner") << SectionKind::promoBanner;
        QTest::newRow("quick_access") << QStringLiteral("quick_access") << SectionKind::quickAccess;
        QTest::newRow("reels") << QStringLiteral("reels") << SectionKind::reels;
        QTest::newRow("playlists") << QStringLiteral("playlists") << SectionKind::playlists;
        QTest::newRow("new_releases") << QStringLiteral("new_releases") << SectionKind::newReleases;
        QTest::newRow("dj_mixes") << QStringLiteral("dj_mixes") << SectionKind::djMixes;
        QTest::newRow("top_artists") << QStringLiteral("top_artists") << SectionKind::topArtists;
        QTest::newRow("most_popular") << QStringLiteral("most_popular") << SectionKind::mostPopular;
        QTest::newRow("user_playlists") << QStringLiteral("user_playlists") << SectionKind::userPlaylists;
        QTest::newRow("daily_pick") << QStringLiteral("daily_pick") << SectionKind::dailyPick;
        QTest::newRow("categories") << QStringLiteral("categories") << SectionKind::categories;
        QTest::newRow("tracks_column") << QStringLiteral("tracks_column") << SectionKind::tracksColumn;
        QTest::newRow("custom_html_card") << QStringLiteral("custom_html_card") << SectionKind::customHtmlCard;
        QTest::newRow("another case") << QStringLiteral("Banner_Slider") << SectionKind::unknown;
        QTest::newRow("a blank after") << QStringLiteral("reels ") << SectionKind::unknown;
        QTest::newRow("empty") << QString() << SectionKind::unknown;
        QTest::newRow("new kind") << QStringLiteral("podcasts") << SectionKind::unknown;
    }
    void sectionKinds()
    {
        QFETCH(QString, type);
        QFETCH(SectionKind, kind);
        HomeSection section;
        section.type = type;
        QCOMPARE(section.kind(), kind);
        // The way back is checked for known kinds only, since different texts share the unknown
        // kind and none of them can be recovered from it.
        if (kind != SectionKind::unknown)
            QCOMPARE(wireType(kind), type);
    }

    void sectionKindTexts()
    {
        // The printed form carries the enum's name in front, while sectionKindName() below gives
        // the bare name.
        QCOMPARE(toString(SectionKind::bannerSlider), QStringLiteral("SectionKind.bannerSlider"));
        QCOMPARE(toString(SectionKind::unknown), QStringLiteral("SectionKind.unknown"));
        QCOMPARE(sectionKindName(SectionKind::customHtmlCard), QStringLiteral("customHtmlCard"));
        QCOMPARE(wireType(SectionKind::unknown), QString());
    }

    void sectionLayoutAndTitle_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<bool>("isGrid");
        QTest::addColumn<bool>("isPlainCard");
        QTest::addColumn<QString>("title");
        QTest::newRow("defaults") << QByteArray("{}") << false << false << false << QString();
        QTest::newRow("list, Persian title") << QByteArray("{'layout': 'list', 'title': {'fa': 'تازه‌ها'}}") << true
                                             << false << false << QStringLiteral("تازه‌ها");
        // The English title wins when it is not empty; the Persian one is shown only without it.
        QTest::newRow("grid, English title first")
            << QByteArray("{'layout': 'grid', 'title': {'fa': 'تازه‌ها', 'en': 'New'}}") << false << true << false
            << QStringLiteral("New");
        // A single space counts as a title, as the choice depends on empty and not on blank.
        QTest::newRow("blank English title shown") << QByteArray("{'title': {'fa': 'x', 'en': ' '}}") << false << false
                                                   << false << QStringLiteral(" ");
        QTest::newRow("plain card") << QByteArray("{'card_bg': 'plain'}") << false << false << true << QString();
        // With capitals neither text matches, so the section is no plain card, no list and no
        // grid, just like a section of defaults.
        QTest::newRow("letter case counts") << QByteArray("{'card_bg': 'Plain', 'layout': 'Grid'}") << false << false
                                            << false << QString();
    }
    void sectionLayoutAndTitle()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isList);
        QFETCH(bool, isGrid);
        QFETCH(bool, isPlainCard);
        QFETCH(QString, title);
        const HomeSection section = HomeSection::fromJson(test::json(json));
        QCOMPARE(section.isList(), isList);
        QCOMPARE(section.isGrid(), isGrid);
        QCOMPARE(section.isPlainCard(), isPlainCard);
        QCOMPARE(section.title.display(), title);
    }

    void sectionTypedViews()
    {
        // The items carry only post fields, so the views asked for further down read the same two
        // objects as different record types.
        const HomeSection section = HomeSection::fromJson(test::json(
            "{'items': [{'post_id': 4, 'title': 'شب', 'cover': 'c', 'subtitle': 's'}, {'post_id': 5}]}"));
        const QList<PostCard> cards = section.postCards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].title, QStringLiteral("شب"));
        // Read field by field: a card read as a light track has the defaults for what it lacks.
        const QList<TrackLight> tracks = section.tracks();
        QCOMPARE(tracks.size(), 2);
        QCOMPARE(tracks[1].postId, 5);
        QCOMPARE(tracks[0].trackIndex, 0);
        QVERIFY(!tracks[0].hasSource);
        // The second item has nothing but a post id, yet it still gives a card, because missing
        // keys are defaults.
        QCOMPARE(section.quickAccess().size(), 2);
        QCOMPARE(section.terms().size(), 2);

        // A view whose record cannot read an item fails with the item's path; the others still read.
        const HomeSection mixed = HomeSection::fromJson(test::json("{'items': [{'id': 3}, {'id': 'x', 'post_id': 'y', 'playlist_id': 5}]}"));
        // A slide reads only image, title and link, none of which the second item has, so its
        // wrongly typed ids do not matter here.
        QCOMPARE(mixed.slides().size(), 2);
        try {
            // The first item reads as an artist; the second has text for its id and fails the view
            // as a whole.
            mixed.artists();
            QFAIL("an artist with a text id was read");
        } catch (const JsonTypeError& error) {
            // The item's position is put in front of the key, so the path reads as it would from
            // the whole section.
            QCOMPARE(error.keyPath(), QStringLiteral("items[1].id"));
        }
        // Here the text in post_id is enough to fail the read, and in the next line the number in
        // playlist_id, which has to be text.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, mixed.postCards());
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, mixed.userPlaylists());
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, mixed.releases());
    }

    void exploreGroupsRead_data()
    {
        readColumns();
        readRow("group from {}", "{}", ExploreGroup());
        ExploreGroup group;
        // The JSON sends a number, a flag and a list for these three texts, and each is kept in
        // its JSON form: 5, true, and [1,2] without spaces.
        group.taxonomy = QStringLiteral("5");
        group.label = QStringLiteral("true");
        group.seeAll = QStringLiteral("[1,2]");
        group.total = 12;
        group.items = {QJsonObject()};
        readRow("texts from any value", "{'taxonomy': 5, 'label': true, 'see_all': [1, 2], 'total': 12.5, 'items': [{}]}",
                group);
        readRow("total null", "{'total': null}", ExploreGroup());
        readRow("term detail from {}", "{}", TermDetail());
        // A term of another type is treated as missing, unlike a track's gate, where the wrong
        // type fails the read.
        readRow("term detail whose term is not an object", "{'term': 'genre'}", TermDetail());
        TermDetail detail;
        detail.term = term(3, QStringLiteral("mood"));
        detail.songs = {PostCard()};
        readRow("term detail", "{'term': {'id': 3, 'taxonomy': 'mood'}, 'songs': [{}]}", detail);
        readRow("search results from {}", "{}", SearchResults());
        // The same leniency holds for the top result, from which the record takes the type.
        readRow("top result that is not an object", "{'top_result': 'songs'}", SearchResults());
        readRow("top result without a type", "{'top_result': {'type': null}}", SearchResults());
        SearchResults results;
        // The type arrives as the number 7 inside top_result and is stored as text in this flat
        // member.
        results.topType = QStringLiteral("7");
        results.query = QStringLiteral("ab");
        results.type = QStringLiteral("songs");
        results.songs = {TrackLight()};
        readRow("search results", "{'top_result': {'type': 7}, 'query': 'ab', 'type': 'songs', 'songs': [{}], 'albums': null}",
                results);
    }
    void exploreGroupsRead()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(read(test::json(json)), expected);
    }

    void exploreGroupsFailOnWrongTypes_data()
    {
        failureColumns();
        // The leniency ends at texts: the total must be a number, even though taxonomy and label
        // take other values.
        failureRow<ExploreGroup>("total as text", "{'total': '12'}", "total");
        failureRow<ExploreGroup>("an item that is not an object", "{'items': ['a']}", "items[0]");
        failureRow<TermDetail>("tracks not a list", "{'tracks': {}}", "tracks");
        failureRow<TermDetail>("artist not an object", "{'artists': [3]}", "artists[0]");
        failureRow<SearchResults>("songs not a list", "{'songs': 'none'}", "songs");
        // Position 0 is an empty but valid object; the list at position 1 is reported.
        failureRow<SearchResults>("album not an object", "{'albums': [{}, []]}", "albums[1]");
    }
    void exploreGroupsFailOnWrongTypes()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, keyPath);
        QCOMPARE(failedKeyPath(read, test::json(json)), keyPath);
    }

    // Five known taxonomies have fixed English labels that replace the label that was sent; the
    // other rows show the label as it came. Only singer makes a group of artists, and letter case
    // counts for both answers.
    void exploreGroupViews_data()
    {
        QTest::addColumn<QString>("taxonomy");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("displayLabel");
        QTest::addColumn<bool>("isArtists");
        QTest::newRow("singer") << QStringLiteral("singer") << QStringLiteral("خوانندگان") << QStringLiteral("Artists") << true;
        QTest::newRow("genre") << QStringLiteral("genre") << QStringLiteral("ژانرها") << QStringLiteral("Genres") << false;
        QTest::newRow("mood") << QStringLiteral("mood") << QString() << QStringLiteral("Moods") << false;
        QTest::newRow("instrument") << QStringLiteral("instrument") << QString() << QStringLiteral("Instruments") << false;
        QTest::newRow("category") << QStringLiteral("category") << QString() << QStringLiteral("Categories") << false;
        QTest::newRow("another taxonomy") << QStringLiteral("era") << QStringLiteral("Eras") << QStringLiteral("Eras") << false;
        QTest::newRow("letter case counts") << QStringLiteral("Singer") << QStringLiteral("x") << QStringLiteral("x") << false;
    }
    void exploreGroupViews()
    {
        QFETCH(QString, taxonomy);
        QFETCH(QString, label);
        QFETCH(QString, displayLabel);
        QFETCH(bool, isArtists);
        ExploreGroup group;
        group.taxonomy = taxonomy;
        group.label = label;
        // The same two items are read once as artists and once as terms, so they hold only an id
        // and a name.
        group.items = {test::json("{'id': 1, 'name': 'الف'}"), test::json("{'id': 2}")};
        QCOMPARE(group.displayLabel(), displayLabel);
        QCOMPARE(group.isArtists(), isArtists);
        QCOMPARE(group.artists().size(), 2);
        QCOMPARE(group.terms().at(0).name, QStringLiteral("الف"));
    }

    void termDetailIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << QByteArray("{'term': {}}") << true;
        // Songs alone do not count: the answer depends on tracks, albums, playlists and artists.
        QTest::newRow("only songs") << QByteArray("{'songs': [{}]}") << true;
        QTest::newRow("tracks") << QByteArray("{'tracks': [{}]}") << false;
        QTest::newRow("albums") << QByteArray("{'albums': [{}]}") << false;
        QTest::newRow("playlists") << QByteArray("{'playlists': [{}]}") << false;
        QTest::newRow("artists") << QByteArray("{'artists': [{}]}") << false;
    }
    void termDetailIsEmpty()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, empty);
        QCOMPARE(TermDetail::fromJson(test::json(json)).isEmpty(), empty);
    }

    void searchResultsIsEmpty()
    {
        // A top result type without a listed result still counts as empty.
        QVERIFY(SearchResults::fromJson(test::json("{'top_result': {'type': 'songs'}}")).isEmpty());
        QVERIFY(!SearchResults::fromJson(test::json("{'playlists': [{}]}")).isEmpty());
        QCOMPARE(SearchResults().type, QStringLiteral("all"));
    }

    // Follows a list from its first page to later ones: merging, copying with changes and
    // appending, each of which returns a new value.
    void pagesMergeAndCopy()
    {
        Paged<PostCard> first;
        first.items = {PostCard(), PostCard()};
        first.items[0].postId = 1;
        first.items[1].postId = 2;
        Paged<PostCard> next;
        next.items = {PostCard()};
        next.items[0].postId = 3;
        next.page = 2;
        next.totalPages = 5;
        next.total = 9;
        // Items are joined in order, 2 and 1 making 3, while page, total pages and total come from
        // the later page.
        const Paged<PostCard> merged = first.merge(next);
        QCOMPARE(merged.items.size(), 3);
        QCOMPARE(merged.items[2].postId, 3);
        QCOMPARE(merged.page, 2);
        QCOMPARE(merged.totalPages, 5);
        QCOMPARE(merged.total, 9);
        QCOMPARE(first.items.size(), 2);   // neither input changes
        QCOMPARE(next.items.size(), 1);
        QVERIFY(Paged<PostCard>().isEmpty());

        PagedState<Artist> artists;
        artists.items = {Artist()};
        artists.page = 2;
        artists.totalPages = 3;
        // The arguments are items, the loading flag and the total; nullopt leaves the items as
        // they were, so this changes the flag alone.
        const PagedState<Artist> loading = artists.copyWith(std::nullopt, true);
        QVERIFY(loading.loadingMore);
        QCOMPARE(loading.items, artists.items);
        QCOMPARE(loading.page, 2);

        PagedState<PostComment> comments;
        comments.items = QList<PostComment>(10);
        comments.page = 1;
        comments.totalPages = 3;
        comments.total = 57;
        comments.loadingMore = true;
        // Without an argument the flag goes back to false even though comments has it set; a
        // caller that wants it kept must pass it.
        QVERIFY(!comments.copyWith().loadingMore);
        // Puts a new comment in front: 1 and 10 make 11 items. The total is passed along with them
        // and goes from 57 to 58.
        const PagedState<PostComment> added = comments.copyWith(QList<PostComment>{comment(99)} + comments.items, std::nullopt, 58);
        QCOMPARE(added.items.size(), 11);
        QCOMPARE(added.items[0].id, 99);
        QCOMPARE(added.total, 58);
        QCOMPARE(added.totalPages, 3);
        QVERIFY(!added.loadingMore);
        QVERIFY(comments.copyWith(std::nullopt, true).loadingMore);

        // A next page goes after the items as they stand, added ones included, with its counters.
        Paged<PostComment> nextPage;
        nextPage.items = {comment(200), comment(201)};
        nextPage.page = 2;
        nextPage.totalPages = 3;
        nextPage.total = 59;
        // Marks the state as loading first, so the check below shows that appended() clears the
        // flag.
        const PagedState<PostComment> grown = added.copyWith(std::nullopt, true).appended(nextPage);
        // 11 items and 2 more make 13; the added comment 99 keeps its place at the front, and 201
        // is last, at index 12.
        QCOMPARE(grown.items.size(), 13);
        QCOMPARE(grown.items[0].id, 99);
        QCOMPARE(grown.items[12].id, 201);
        QCOMPARE(grown.page, 2);
        QCOMPARE(grown.total, 59);
        QVERIFY(!grown.loadingMore);
        // Page 2 of 3 leaves one more to load.
        QVERIFY(grown.hasMore());
        // QML sees the counters and the flag.
        const PageInfo shown = comments.qmlValue();
        // Counts the ten items held, not the 57 of the total.
        QCOMPARE(shown.count, 10);
        QCOMPARE(shown.total, 57);
        QVERIFY(shown.loadingMore);
        QVERIFY(shown.hasMore());
        QVERIFY(!first.qmlValue().loadingMore);
    }

    void valueSemantics()
    {
        // Maps compare and hash by content, whatever the order of their entries.
        const PostDetail a = PostDetail::fromJson(test::json("{'taxonomies': {'genre': [{'id': 1}], 'singer': [{'id': 2}]}}"));
        const PostDetail b = PostDetail::fromJson(test::json("{'taxonomies': {'singer': [{'id': 2}], 'genre': [{'id': 1}]}}"));
        QCOMPARE(a, b);
        // Equal values must hash alike, or they would be two keys in a hash container.
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(a.toString().contains(QStringLiteral("taxonomies: {genre: [Term(id: 1, ")));

        // An absent optional number is not 0.
        Release none;
        Release zero;
        zero.postId = 0;
        QVERIFY(none != zero);
        QVERIFY(none.toString().contains(QStringLiteral(", postId: null, ")));
        QVERIFY(zero.toString().contains(QStringLiteral(", postId: 0, ")));

        AdminPlaylist playlist;
        QVERIFY(playlist.toString().contains(QStringLiteral(", artist: null, ")));
        // A term of defaults is still a term, so it prints in full where null stood before.
        playlist.artist = Term();
        QVERIFY(playlist.toString().contains(QStringLiteral(", artist: Term(id: 0, ")));

        // Two kinds with the same texts hash and print apart.
        const VideoSource video{QStringLiteral("hd"), QStringLiteral("u")};
        const BundleDownload bundle{QStringLiteral("hd"), QStringLiteral("u")};
        // The two records hold the same two texts, so the difference has to come from the record
        // type.
        QVERIFY(qHash(video) != qHash(bundle));
        QVERIFY(video.toString() != bundle.toString());

        // One more like deep inside an artist's reels.
        Artist artist;
        artist.releases = {Release(), Release()};
        Artist liked = artist;
        // Changes one number two levels down, in the second reel, to show that comparison and hash
        // go through lists into the nested records.
        liked.releases[1].likes += 1;
        QVERIFY(liked != artist);
        QVERIFY(qHash(liked) != qHash(artist));

        // Sections: item objects by content, item order counts.
        const HomeSection keysReordered = HomeSection::fromJson(test::json("{'items': [{'a': 1, 'b': [1, {'c': 2}]}, {}]}"));
        const HomeSection same = HomeSection::fromJson(test::json("{'items': [{'b': [1, {'c': 2}], 'a': 1}, {}]}"));
        const HomeSection itemsSwapped = HomeSection::fromJson(test::json("{'items': [{}, {'a': 1, 'b': [1, {'c': 2}]}]}"));
        QCOMPARE(keysReordered, same);
        QCOMPARE(qHash(keysReordered), qHash(same));
        // The swap concerns the items themselves, whose order is part of the section, unlike the
        // order of keys inside an item.
        QVERIFY(keysReordered != itemsSwapped);
        // Besides the items, this fixes the defaults of a section: layout h_scroll, one row and an
        // accent card. Keys and values inside the items print without quotes.
        QCOMPARE(keysReordered.toString(),
                 QStringLiteral("HomeSection(id: , type: , title: SectionTitle(fa: , en: ), layout: h_scroll, rows: 1, "
                                "seeAll: , cardBg: accent, items: [{a: 1, b: [1, {c: 2}]}, {}], cta: null)"));

        // A card without covers equals one with an empty list of them.
        QCOMPARE(UserPlaylistCard::fromJson(test::json("{}")), UserPlaylistCard::fromJson(test::json("{'covers': []}")));
        UserPlaylistCard covers = UserPlaylistCard::fromJson(test::json("{'covers': ['a', 'b']}"));
        UserPlaylistCard coversSwapped = UserPlaylistCard::fromJson(test::json("{'covers': ['b', 'a']}"));
        QVERIFY(covers != coversSwapped);
        QCOMPARE(UserPlaylistCard().toString(),
                 QStringLiteral("UserPlaylistCard(playlistId: , title: , trackCount: 0, cover: , covers: [], "
                                "owner: PlaylistOwner(id: 0, name: ), deeplink: )"));
        QCOMPARE(QuickAccessCard().toString(), QStringLiteral("QuickAccessCard(title: , link: , icon: )"));
        QCOMPARE(BannerSlide().toString(), QStringLiteral("BannerSlide(image: , title: , link: )"));
        QCOMPARE(SectionCta().toString(),
                 QStringLiteral("SectionCta(label: , subtitle: , link: , image: , gradient: [])"));
    }

    // A track is open only when it is marked playable and has a stream address; either one alone
    // leaves it locked.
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

    // The action is compared as sent, without trimming or folding case, so only the exact text
    // login asks for a login.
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
        // Swapping two entries keeps the same content, so a difference found here comes from order
        // alone.
        std::swap(reordered.availableQualities[0], reordered.availableQualities[1]);
        QVERIFY(reordered != track);
        Track artistsReordered = track;
        std::swap(artistsReordered.artists[0], artistsReordered.artists[1]);
        QVERIFY(artistsReordered != track);

        // No gate is not a gate of three empty texts, and prints as null.
        Track emptyGate = track;
        // Sets the optional to a gate whose texts are all empty, which must differ from the unset
        // one.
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
        // The same reply with its keys reversed, both at the top and inside playback.
        const Track second = Track::fromJson(test::json("{'artists': [{'id': 1}], 'playback': {'high': 'h', 'low': 'l'}, 'post_id': 5}"));
        QCOMPARE(first, second);
        QCOMPARE(qHash(first), qHash(second));
    }

    // The fallback name is a Persian word followed by the id, which is 0 when none was sent. A
    // nickname is not used for it, and a display name is returned as sent, spaces included.
    void aPublicUserIsNamedByItsDisplayNameOrItsId_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing") << QByteArray("{}") << QStringLiteral("کاربر 0");
        QTest::newRow("an id alone") << QByteArray("{'id': 7, 'nickname': 'n'}") << QStringLiteral("کاربر 7");
        QTest::newRow("a display name") << QByteArray("{'id': 7, 'display_name': ' مریم '}") << QStringLiteral(" مریم ");
    }
    void aPublicUserIsNamedByItsDisplayNameOrItsId()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QCOMPARE(PublicUser::fromJson(test::json(json)).name(), name);
    }
};

// The .moc include that follows has to come after the class: it supplies the meta-object code that
// Q_OBJECT needs for a class declared in a .cpp file.
LIRAFON_TEST_MAIN(CatalogRecordsTest)
#include "tst_catalog_records.moc"
