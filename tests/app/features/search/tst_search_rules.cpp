// The search views' rules as tables: the best match that a reply's top type names, the view that
// stands for each state of a search, and the terms that the idle view shows of each state of the
// recent and trending holders.
#include "test_environment.h"

#include "data/models/search_results.h"
#include "features/search/search_idle_state.h"
#include "features/search/search_results_state.h"
#include "features/search/search_texts.h"
#include "features/search/top_result.h"

#include <QtTest>

#include <optional>
#include <stdexcept>

using namespace lirafon;

namespace {

// The error is wrapped without being thrown, so a table row can hold it like any other value. No
// expected value carries its text; the rows only need a state that has an error.
std::exception_ptr failed()
{
    return std::make_exception_ptr(std::runtime_error("no service"));
}

// Post, index, cover and link are fixed, so two songs made here differ by title and singer alone.
// A top result that took the second song instead of the first therefore shows up in its title.
TrackLight song(const QString& title, const QString& singer)
{
    TrackLight track;
    track.postId = 1001;
    track.trackIndex = 2;
    track.title = title;
    track.singer = singer;
    track.cover = QStringLiteral("https://cdn.example/song.png");
    track.deeplink = QStringLiteral("lirafon://post/1001");
    return track;
}

// Each call builds an equal artist. The expected card can thus take its fields from a fresh call
// and still match the artist inside a reply.
Artist artist()
{
    Artist found;
    found.id = 101;
    found.name = QStringLiteral("مهسا دریانورد");
    found.image = QStringLiteral("https://cdn.example/artist.png");
    found.deeplink = QStringLiteral("lirafon://artist/101");
    return found;
}

// The title is worked into the cover's address, so cards with different titles also have different
// covers, and a picture taken from the wrong list fails the comparison.
PostCard card(const QString& title, const QString& link)
{
    PostCard found;
    found.title = title;
    found.cover = QStringLiteral("https://cdn.example/%1.png").arg(title);
    found.deeplink = link;
    return found;
}

// A reply with one entry in each list named in `filled`.
SearchResults reply(std::optional<QString> topType, const QStringList& filled, const QString& singer = QStringLiteral("فرزاد روشن"))
{
    SearchResults results;
    // The top type is not checked against the filled lists. A row can name "songs" and leave the
    // songs empty, which is the case the rows without a top result need.
    results.topType = std::move(topType);
    // Songs get two entries where the other lists get one, so the rows can tell that the first
    // song is the one taken.
    if (filled.contains(u"songs"))
        results.songs = {song(QStringLiteral("شب نزدیک"), singer), song(QStringLiteral("دومی"), singer)};
    if (filled.contains(u"artists"))
        results.artists = {artist()};
    if (filled.contains(u"albums"))
        results.albums = {card(QStringLiteral("گلدان شیرین"), QStringLiteral("lirafon://post/1001"))};
    if (filled.contains(u"playlists"))
        results.playlists = {card(QStringLiteral("شب‌های آرام"), QStringLiteral("lirafon://playlist/7"))};
    return results;
}

// Builds the expected card field by field. A song passes an empty link and its track; the other
// kinds pass a link and leave the track unset.
TopResult topResult(const QString& picture, const QString& title, const QString& kind, bool round, const QString& link,
                    std::optional<TrackLight> track = std::nullopt)
{
    TopResult top;
    top.picture = picture;
    top.title = title;
    top.kind = kind;
    top.round = round;
    top.link = link;
    top.track = std::move(track);
    return top;
}

// With all four lists filled, the top type alone decides which entry is expected, and a lookup in
// the wrong list finds an entry that does not match.
const QStringList kAllLists{QStringLiteral("songs"), QStringLiteral("artists"), QStringLiteral("albums"), QStringLiteral("playlists")};

} // namespace

// The tables store these types in QVariant, through addColumn and QFETCH. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(lirafon::SearchResults)
Q_DECLARE_METATYPE(std::optional<lirafon::TopResult>)
Q_DECLARE_METATYPE(lirafon::AsyncValue<lirafon::SearchResults>)
Q_DECLARE_METATYPE(lirafon::AsyncValue<QStringList>)

class SearchRulesTest : public QObject {
    Q_OBJECT

private slots:
    void theTopResultComesFromTheListItsTypeNames_data()
    {
        QTest::addColumn<SearchResults>("results");
        QTest::addColumn<std::optional<TopResult>>("top");

        // The artist is the one kind whose picture is expected round.
        const TopResult artistCard =
            topResult(artist().image, artist().name, QString::fromUtf8(search_texts::kArtistKind), true, artist().deeplink);
        // Made with the same arguments as the first song in a reply, so the two compare equal. The
        // singer stands where the other kinds have their kind's name.
        const TrackLight first = song(QStringLiteral("شب نزدیک"), QStringLiteral("فرزاد روشن"));
        const TopResult songCard = topResult(first.cover, first.title, first.singer, false, QString(), first);
        // Without a singer the card falls back to the song kind's text. The track it carries must
        // have the empty singer too, since the reply's own song has none.
        TrackLight silent = first;
        silent.singer.clear();
        const TopResult songWithoutSinger =
            topResult(first.cover, first.title, QString::fromUtf8(search_texts::kSongKind), false, QString(), silent);
        const PostCard album = reply(std::nullopt, kAllLists).albums.first();
        const PostCard playlist = reply(std::nullopt, kAllLists).playlists.first();

        QTest::newRow("an artist") << reply(QStringLiteral("artists"), kAllLists) << std::optional(artistCard);
        QTest::newRow("a song") << reply(QStringLiteral("songs"), kAllLists) << std::optional(songCard);
        QTest::newRow("a song without a singer")
            << reply(QStringLiteral("songs"), kAllLists, QString()) << std::optional(songWithoutSinger);
        QTest::newRow("an album") << reply(QStringLiteral("albums"), kAllLists)
                                  << std::optional(topResult(album.cover, album.title, QString::fromUtf8(search_texts::kAlbumKind),
                                                             false, album.deeplink));
        QTest::newRow("a playlist") << reply(QStringLiteral("playlists"), kAllLists)
                                    << std::optional(topResult(playlist.cover, playlist.title,
                                                               QString::fromUtf8(search_texts::kPlaylistKind), false, playlist.deeplink));
        // The list that is named has no entry while others do. No top result is expected, so
        // nothing may fall back to the first artist or album.
        QTest::newRow("songs named, none found")
            << reply(QStringLiteral("songs"), {QStringLiteral("artists"), QStringLiteral("albums")}) << std::optional<TopResult>();
        QTest::newRow("artists named, none found")
            << reply(QStringLiteral("artists"), {QStringLiteral("songs")}) << std::optional<TopResult>();
        // An unknown type gives no card even though every list has entries, just as a reply
        // without any type does.
        QTest::newRow("a type the client does not know") << reply(QStringLiteral("videos"), kAllLists) << std::optional<TopResult>();
        QTest::newRow("no top type") << reply(std::nullopt, kAllLists) << std::optional<TopResult>();
        QTest::newRow("a top type over four empty lists") << reply(QStringLiteral("songs"), {}) << std::optional<TopResult>();
    }

    void theTopResultComesFromTheListItsTypeNames()
    {
        QFETCH(SearchResults, results);
        QFETCH(std::optional<TopResult>, top);
        QCOMPARE(TopResult::of(results), top);
    }

    void aSearchStateHasOneView_data()
    {
        using Results = AsyncValue<SearchResults>;
        QTest::addColumn<Results>("results");
        QTest::addColumn<SearchResultsState::View>("view");
        QTest::newRow("loading") << Results::loading() << SearchResultsState::Skeleton;
        QTest::newRow("failed") << Results::failure(failed()) << SearchResultsState::Failure;
        // Reloading after a failure shows the skeleton, not the failure, so the state's loading
        // side has to win over its error.
        QTest::newRow("retrying a failure") << Results::failure(failed()).reloading() << SearchResultsState::Skeleton;
        QTest::newRow("nothing found") << Results::data(reply(std::nullopt, {})) << SearchResultsState::NoResults;
        // A top type does not count as something found: with all lists empty the view is the same
        // as for a reply that names no type.
        QTest::newRow("a top type without entries")
            << Results::data(reply(QStringLiteral("artists"), {})) << SearchResultsState::NoResults;
        // One entry in one list is enough for the results view, without a top type and without
        // songs, artists or albums.
        QTest::newRow("only playlists") << Results::data(reply(std::nullopt, {QStringLiteral("playlists")}))
                                        << SearchResultsState::Results;
    }

    void aSearchStateHasOneView()
    {
        QFETCH(AsyncValue<SearchResults>, results);
        QFETCH(SearchResultsState::View, view);
        QCOMPARE(SearchResultsState::viewOf(results), view);
    }

    void theIdleViewShowsTermsOnlyOnceTheyHaveArrived_data()
    {
        using Terms = AsyncValue<QStringList>;
        // Two terms in a fixed order; the comparison covers the order as well as the content.
        const QStringList terms{QStringLiteral("مهتاب"), QStringLiteral("تار")};
        QTest::addColumn<Terms>("state");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("first load") << Terms::loading() << QStringList();
        QTest::newRow("arrived") << Terms::data(terms) << terms;
        QTest::newRow("none") << Terms::data({}) << QStringList();
        // Terms that have arrived stay on view while they are read again, so the idle view does
        // not go empty during a reload.
        QTest::newRow("reloading") << Terms::data(terms).reloading() << terms;
        QTest::newRow("failed") << Terms::failure(failed()) << QStringList();
        // This state starts from the same terms as the reloading row, yet shows none: an error
        // hides the terms even when they had arrived before it.
        QTest::newRow("a reload failed") << Terms::data(terms).withError(failed()) << QStringList();
    }

    void theIdleViewShowsTermsOnlyOnceTheyHaveArrived()
    {
        QFETCH(AsyncValue<QStringList>, state);
        QFETCH(QStringList, shown);
        QCOMPARE(SearchIdleState::shownTerms(state), shown);
    }
};

LIRAFON_TEST_MAIN(SearchRulesTest)
#include "tst_search_rules.moc"
