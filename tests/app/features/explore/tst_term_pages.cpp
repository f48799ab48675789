// What the taxonomy and term pages decide from their records, as tables: the page title of a
// taxonomy, the kind word of the hero, the term key of a route, children or detail by the child
// count, the detail's layout and tabs, the hero's facts and the posts header; and the detail
// state's models as QML sees them.
#include "test_environment.h"

#include "features/explore/term_detail_state.h"
#include "features/explore/term_pages.h"
#include "features/explore/term_texts.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace lirafon;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

PostCard card(qint64 id)
{
    PostCard made;
    made.postId = id;
    made.title = QStringLiteral("اثر %1").arg(id);
    return made;
}

Artist artist(qint64 id)
{
    Artist made;
    made.id = id;
    made.name = QStringLiteral("هنرمند %1").arg(id);
    return made;
}

TrackLight track(qint64 postId)
{
    TrackLight made;
    made.postId = postId;
    made.hasSource = true;
    return made;
}

// A detail with the lists named in `parts` ("tracks", "songs", "albums", "artists", "playlists").
TermDetail detailWith(const QStringList& parts)
{
    // The sizes are fixed and the expected values below rest on them: two tracks, three artists,
    // and one each of songs, albums and playlists. The order of the names in `parts` has no
    // effect, and a name not listed here adds nothing.
    TermDetail detail;
    if (parts.contains(u"tracks"))
        detail.tracks = {track(1), track(2)};
    if (parts.contains(u"songs"))
        detail.songs = {card(1)};
    if (parts.contains(u"albums"))
        detail.albums = {card(2)};
    if (parts.contains(u"artists"))
        detail.artists = {artist(1), artist(2), artist(3)};
    if (parts.contains(u"playlists"))
        detail.playlists = {card(3)};
    return detail;
}

Term termWith(qint64 count, qint64 childCount = 0)
{
    // Only the two counts vary. The id, name and taxonomy are the same in each term, so a
    // difference between two results comes from the counts.
    Term term;
    term.id = 201;
    term.name = QStringLiteral("پاپ");
    term.taxonomy = QStringLiteral("genre");
    term.count = count;
    term.childCount = childCount;
    return term;
}

} // namespace

// Tests the decisions behind the taxonomy and term pages without a window or a service. Most slots
// are tables that call one TermPages function on records made by termWith() and detailWith(). The
// last slot feeds the same records to a TermDetailState and checks that its signal, its derived
// values and its three models keep in step. The tables are independent of each other, but their
// numbers rest on the list sizes that detailWith() gives.
class TestTermPages : public QObject {
    Q_OBJECT

private slots:
    void titleNamesTheTaxonomy_data()
    {
        QTest::addColumn<QString>("taxonomy");
        QTest::addColumn<QString>("title");
        QTest::newRow("singer") << "singer" << text(term_texts::kSingersTitle);
        QTest::newRow("genre") << "genre" << text(term_texts::kGenresTitle);
        QTest::newRow("mood") << "mood" << text(term_texts::kMoodsTitle);
        QTest::newRow("instrument") << "instrument" << text(term_texts::kInstrumentsTitle);
        QTest::newRow("category") << "category" << text(term_texts::kCategoriesTitle);
        // A taxonomy without a title of its own is shown by its raw name. The match is case
        // sensitive, so "Genre" falls through in the same way, and an empty name stays empty.
        QTest::newRow("unknown, as it stands") << "era" << "era";
        QTest::newRow("another case is another name") << "Genre" << "Genre";
        QTest::newRow("none") << "" << "";
    }

    void titleNamesTheTaxonomy()
    {
        QFETCH(QString, taxonomy);
        QFETCH(QString, title);
        QCOMPARE(TermPages::title(taxonomy), title);
    }

    void kindWordNamesTheTerm_data()
    {
        QTest::addColumn<QString>("taxonomy");
        QTest::addColumn<QString>("word");
        QTest::newRow("genre") << "genre" << text(term_texts::kGenreWord);
        QTest::newRow("mood") << "mood" << text(term_texts::kMoodWord);
        QTest::newRow("instrument") << "instrument" << text(term_texts::kInstrumentWord);
        QTest::newRow("category") << "category" << text(term_texts::kCategoryWord);
        // Singer has a page title in the table above but no kind word, so it gets the general word
        // like an unknown taxonomy.
        QTest::newRow("singer is another") << "singer" << text(term_texts::kOtherWord);
        QTest::newRow("unknown") << "era" << text(term_texts::kOtherWord);
    }

    void kindWordNamesTheTerm()
    {
        QFETCH(QString, taxonomy);
        QFETCH(QString, word);
        QCOMPARE(TermPages::kindWord(taxonomy), word);
    }

    void termKeyJoinsTaxonomyAndId_data()
    {
        QTest::addColumn<QString>("taxonomy");
        // The id is a double, as numbers from QML are. The key must still be written without a
        // fraction: 201.0 gives "genre:201".
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("a genre") << "genre" << 201.0 << "genre:201";
        // Zero is kept and still gives a well-formed key, so such a route asks for term 0 and is
        // not dropped here.
        QTest::newRow("an id that was not a number") << "genre" << 0.0 << "genre:0";
        QTest::newRow("no taxonomy") << "" << 7.0 << ":7";
    }

    void termKeyJoinsTaxonomyAndId()
    {
        QFETCH(QString, taxonomy);
        QFETCH(double, id);
        QFETCH(QString, key);
        QCOMPARE(TermPages::termKey(taxonomy, id), key);
    }

    void childrenFromOneChild_data()
    {
        QTest::addColumn<qint64>("childCount");
        QTest::addColumn<bool>("children");
        // QTest demands that a value has exactly the type of its column, so the plain int literals
        // are wrapped in qint64.
        QTest::newRow("none") << qint64(0) << false;
        // A negative count is treated as no children, so the test is for more than zero and not
        // for anything but zero.
        QTest::newRow("below zero") << qint64(-1) << false;
        QTest::newRow("one") << qint64(1) << true;
        QTest::newRow("several") << qint64(9) << true;
    }

    void childrenFromOneChild()
    {
        QFETCH(qint64, childCount);
        QFETCH(bool, children);
        QCOMPARE(TermPages::showsChildren(termWith(0, childCount)), children);
    }

    void detailLayoutAndTabs_data()
    {
        QTest::addColumn<QStringList>("parts");
        // The layout travels as an int, so the enum need not be known to the meta-type system to
        // be a column.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("nothing") << QStringList() << int(TermPages::Posts) << QStringList();
        // Layout and tabs are decided apart: songs alone still build a songs tab, but the layout
        // is the plain posts one, so that tab does not turn the page into tabs.
        QTest::newRow("songs alone count as empty") << QStringList{"songs"} << int(TermPages::Posts) << QStringList{"songs"};
        QTest::newRow("artists alone: one tab") << QStringList{"artists"} << int(TermPages::Tabs) << QStringList{"artists"};
        // Tracks never get a tab. Here the three lists make two tabs, for songs and for playlists.
        QTest::newRow("songs and playlists") << QStringList{"tracks", "songs", "playlists"} << int(TermPages::Tabs)
                                             << QStringList{"songs", "playlists"};
        // The parts are named in reverse on purpose: the order of the tabs is fixed and does not
        // follow the input.
        QTest::newRow("all four, in order") << QStringList{"playlists", "artists", "albums", "songs", "tracks"}
                                            << int(TermPages::Tabs)
                                            << QStringList{"songs", "albums", "artists", "playlists"};
        // Tracks with no list that makes tabs give a third layout, posts with actions, and the tab
        // list stays empty.
        QTest::newRow("tracks without a tab") << QStringList{"tracks"} << int(TermPages::PostsWithActions) << QStringList();
        QTest::newRow("tracks and albums") << QStringList{"tracks", "albums"} << int(TermPages::Tabs) << QStringList{"albums"};
    }

    void detailLayoutAndTabs()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, layout);
        QFETCH(QStringList, kinds);
        const TermDetail detail = detailWith(parts);
        QCOMPARE(int(TermPages::layout(detail)), layout);
        // Only the kinds are compared, in their order. The labels have a slot of their own below.
        QStringList builtKinds;
        for (const PageTab& tab : TermPages::tabs(detail))
            builtKinds.append(tab.kind);
        QCOMPARE(builtKinds, kinds);
    }

    void tabsCarryTheirLabels()
    {
        const QList<PageTab> tabs = TermPages::tabs(detailWith({"songs", "albums", "artists", "playlists"}));
        // QCOMPARE leaves the slot when it fails, so the indexing below is reached only with four
        // tabs.
        QCOMPARE(tabs.size(), 4);
        QCOMPARE(tabs[0].label, text(term_texts::kSongsTab));
        QCOMPARE(tabs[1].label, text(term_texts::kAlbumsTab));
        QCOMPARE(tabs[2].label, text(term_texts::kArtistsTab));
        QCOMPARE(tabs[3].label, text(term_texts::kPlaylistsTab));
    }

    void heroFacts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("facts");
        // A part that is zero is left out together with its separator, so with neither works nor
        // artists the text is empty.
        QTest::newRow("neither") << qint64(0) << QStringList() << QString();
        // The works come from the term's own count and the artists from the length of the detail's
        // list: count 25 and three artists give both parts joined by a bullet.
        QTest::newRow("works first, then artists") << qint64(25) << QStringList{"artists"}
                                                   << QStringLiteral("25 اثر • 3 هنرمند");
        // The detail has two tracks here, but they add nothing to the facts, and the 7 is the
        // term's count alone.
        QTest::newRow("works alone") << qint64(7) << QStringList{"tracks"} << QStringLiteral("7 اثر");
        QTest::newRow("artists alone") << qint64(0) << QStringList{"artists"} << QStringLiteral("3 هنرمند");
    }

    void heroFacts()
    {
        QFETCH(qint64, count);
        QFETCH(QStringList, parts);
        QFETCH(QString, facts);
        QCOMPARE(TermPages::facts(termWith(count), detailWith(parts)), facts);
    }

    void postsHeaderIsTheTotalInDecimalDigits()
    {
        QCOMPARE(TermPages::worksHeader(12), QStringLiteral("12 اثر"));
        // Unlike the hero's facts, the header keeps a zero and does not leave it out.
        QCOMPARE(TermPages::worksHeader(0), QStringLiteral("0 اثر"));
    }

    void detailStateFollowsItsRecords()
    {
        TermDetailState state;
        // The testers are attached while the models are empty, so they watch every later insert
        // and reset. In QtTest mode a breach of the model rules fails this test.
        QAbstractItemModelTester tabs(state.tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester tracks(state.tracks(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester artists(state.artists(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&state, &TermDetailState::changed);
        // Without any records the state already has a valid layout, the one of an empty detail.
        QCOMPARE(state.layout(), TermPages::Posts);
        QVERIFY(!state.hasTracks());

        state.setTerm(termWith(25));
        state.setDetail(detailWith({"tracks", "artists", "playlists"}));
        // Each setter emits once, so the term and the detail make two signals.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(state.layout(), TermPages::Tabs);
        QCOMPARE(state.facts(), QStringLiteral("25 اثر • 3 هنرمند"));
        QVERIFY(state.hasTracks());
        // Three lists were given but there are two tabs, artists and playlists, as tracks have
        // none.
        QCOMPARE(state.tabs()->rowCount(), 2);
        QCOMPARE(state.tracks()->rowCount(), 2);
        QCOMPARE(state.artists()->rowCount(), 3);
        // The role is looked up by its name, as a QML delegate does, so the test does not depend
        // on the role's number. Row 1 is the second tab, playlists.
        const int label = state.tabs()->roleNames().key("label");
        QCOMPARE(state.tabs()->data(state.tabs()->index(1, 0), label).toString(), text(term_texts::kPlaylistsTab));

        // The same detail again changes nothing; none clears it.
        state.setDetail(detailWith({"tracks", "artists", "playlists"}));
        // The detail passed here is a new object with equal contents, so the count can stay at 2
        // only if the setter compares by value.
        QCOMPARE(changed.size(), 2);
        state.setDetail(TermDetail());
        QCOMPARE(changed.size(), 3);
        QCOMPARE(state.tabs()->rowCount(), 0);
        // Clearing the detail leaves the term in place: the artists drop out of the facts, but the
        // 25 works of the term remain.
        QCOMPARE(state.facts(), QStringLiteral("25 اثر"));
    }
};

LIRAFON_TEST_MAIN(TestTermPages)
#include "tst_term_pages.moc"
