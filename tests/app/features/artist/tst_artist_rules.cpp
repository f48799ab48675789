// The artist page's rules as tables: the tabs an artist gets and their order, the hero's counters,
// the view for each state of the artist's holder, the collapse of the narrow hero with its title's
// opacity, the hero pictures' fallbacks, and the about text drawn from the description's HTML.
#include "features/artist/artist_hero_rules.h"
#include "features/artist/artist_screen_state.h"
#include "features/artist/artist_tabs.h"
#include "features/artist/artist_texts.h"

#include "core/utils/cv_format.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;

namespace {

// An artist with the parts a row names: "top", "albums", "singles", "playlists", "about".
Artist artistWith(const QStringList& parts)
{
    // Each part is looked up by name, so the order of the names has no effect, and a misspelt name
    // quietly yields an artist without that part. One default-constructed element is enough, since
    // the rules under test ask only whether a list holds something.
    Artist artist;
    artist.id = 101;
    artist.name = QStringLiteral("مهسا دریانورد");
    if (parts.contains(u"top"))
        artist.topTracks = {TrackLight()};
    if (parts.contains(u"albums"))
        artist.albums = {PostCard()};
    if (parts.contains(u"singles"))
        artist.singles = {PostCard()};
    if (parts.contains(u"playlists"))
        artist.playlists = {PostCard()};
    if (parts.contains(u"about"))
        artist.description = QStringLiteral("<p>دربارهٔ هنرمند</p>");
    return artist;
}

// Reduces the tabs to their kinds in the order given, so that one list comparison checks both
// which tabs exist and how they are ordered.
QStringList kindsOf(const QList<PageTab>& tabs)
{
    QStringList kinds;
    for (const PageTab& tab : tabs)
        kinds.append(tab.kind);
    return kinds;
}

// The failed holders take their error as an exception pointer. It is made directly here, so
// nothing has to be thrown and caught to get one.
std::exception_ptr failed()
{
    return std::make_exception_ptr(std::runtime_error("no service"));
}

} // namespace

// Qt Test runs each slot whose name ends in _data first and then calls the slot of the same name
// once per row, with the columns fetched by name. A column and its QFETCH must therefore agree in
// both name and type. Every row builds its own Artist, so rows cannot influence one another.
class TestArtistRules : public QObject {
    Q_OBJECT

private slots:
    void tabsInTheirOrderWhenTheyHaveSomething_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("reels");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("nothing") << QStringList() << 0 << QStringList();
        QTest::newRow("description only") << QStringList{"about"} << 0 << QStringList{"about"};
        // Reels are not part of the Artist: their count is passed separately, and a count above
        // zero is enough for the tab even when the artist has nothing else.
        QTest::newRow("reels only") << QStringList() << 3 << QStringList{"reels"};
        // The parts are named in the reverse of the page's order, while the expected list puts
        // reels, which come from the count, between playlists and about.
        QTest::newRow("everything, in the page's order")
            << QStringList{"about", "playlists", "singles", "albums", "top"} << 2
            << QStringList{"top", "albums", "singles", "playlists", "reels", "about"};
        QTest::newRow("no reels to show") << QStringList{"top", "about"} << 0 << QStringList{"top", "about"};
        QTest::newRow("singles without albums") << QStringList{"singles"} << 0 << QStringList{"singles"};
    }

    void tabsInTheirOrderWhenTheyHaveSomething()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, reels);
        QFETCH(QStringList, kinds);
        QCOMPARE(kindsOf(artist_page::tabs(artistWith(parts), reels)), kinds);
    }

    void tabLabels()
    {
        // A single reel is passed so that all six tabs exist and every label is covered.
        const QList<PageTab> tabs =
            artist_page::tabs(artistWith({"top", "albums", "singles", "playlists", "about"}), 1);
        QStringList labels;
        for (const PageTab& tab : tabs)
            labels.append(tab.label);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into further macro arguments.
        QCOMPARE(labels, (QStringList{QString::fromUtf8(artist_texts::kTopTracksTab),
                                      QString::fromUtf8(artist_texts::kAlbumsTab),
                                      QString::fromUtf8(artist_texts::kSinglesTab),
                                      QString::fromUtf8(artist_texts::kPlaylistsTab),
                                      QString::fromUtf8(artist_texts::kReelsTab),
                                      QString::fromUtf8(artist_texts::kAboutTab)}));
    }

    void statsOfTheCounters_data()
    {
        QTest::addColumn<qint64>("plays");
        QTest::addColumn<qint64>("followers");
        QTest::addColumn<qint64>("posts");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QStringList>("stats");
        const QString plays = QString::fromUtf8(artist_texts::kPlaysSuffix);
        const QString followers = QString::fromUtf8(artist_texts::kFollowersSuffix);
        const QString works = QString::fromUtf8(artist_texts::kWorksSuffix);
        // The count of works is only a stand-by: it appears when plays and followers are both
        // zero. The next three rows keep 12 posts as well, and their expected lists show that the
        // works are then left out.
        QTest::newRow("works alone when nothing was played or followed")
            << qint64(0) << qint64(0) << qint64(12) << true << QStringList{"12" + works};
        QTest::newRow("plays alone") << qint64(5) << qint64(0) << qint64(12) << true << QStringList{"5" + plays};
        QTest::newRow("followers alone") << qint64(0) << qint64(7) << qint64(12) << true << QStringList{"7" + followers};
        // The expected numbers come from the same formatter, so this row checks the order, the
        // suffixes and that the compact form is used, but not how 1500 or 2300000 is itself
        // written.
        QTest::newRow("plays then followers, compact")
            << qint64(1500) << qint64(2300000) << qint64(12) << true
            << QStringList{CvFormat::compact(1500, true) + plays, CvFormat::compact(2300000, true) + followers};
        // A zero counter is left out rather than shown as "0", so with all three at zero the list
        // is empty.
        QTest::newRow("nothing at all") << qint64(0) << qint64(0) << qint64(0) << true << QStringList();
        QTest::newRow("Persian digits") << qint64(5) << qint64(0) << qint64(0) << false
                                        << QStringList{QString::fromUtf8("۵") + plays};
    }

    void statsOfTheCounters()
    {
        QFETCH(qint64, plays);
        QFETCH(qint64, followers);
        QFETCH(qint64, posts);
        QFETCH(bool, latin);
        QFETCH(QStringList, stats);
        Artist artist;
        artist.playCount = plays;
        artist.followCount = followers;
        artist.postCount = posts;
        QCOMPARE(artist_page::stats(artist, latin), stats);
    }

    void pageViewFollowsTheArtistHolder_data()
    {
        QTest::addColumn<int>("state");   // 0 loading, 1 data, 2 failed, 3 retrying, 4 reloading, 5 reload failed
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("reels");
        QTest::addColumn<int>("view");
        QTest::newRow("first load") << 0 << QStringList() << 0 << int(ArtistScreenState::Skeleton);
        QTest::newRow("an artist with works") << 1 << QStringList{"top"} << 0 << int(ArtistScreenState::Tabs);
        QTest::newRow("an artist without works") << 1 << QStringList() << 0 << int(ArtistScreenState::NoWorks);
        // The artist's own lists are empty here, yet two reels turn what would be NoWorks into
        // Tabs. The reels count therefore has to reach the view rule as well as the tab rule.
        QTest::newRow("reels alone are works") << 1 << QStringList() << 2 << int(ArtistScreenState::Tabs);
        QTest::newRow("failed") << 2 << QStringList() << 0 << int(ArtistScreenState::Failure);
        QTest::newRow("retry after a failure") << 3 << QStringList() << 0 << int(ArtistScreenState::Skeleton);
        QTest::newRow("a reload keeps the tabs") << 4 << QStringList{"about"} << 0 << int(ArtistScreenState::Tabs);
        // The earlier artist is still held in this state, but the error wins over it. Compare the
        // row above, where a reload without an error goes on showing the tabs.
        QTest::newRow("a failed reload shows the failure") << 5 << QStringList{"about"} << 0 << int(ArtistScreenState::Failure);
    }

    void pageViewFollowsTheArtistHolder()
    {
        QFETCH(int, state);
        QFETCH(QStringList, parts);
        QFETCH(int, reels);
        QFETCH(int, view);
        using Value = AsyncValue<Artist>;
        const Artist artist = artistWith(parts);
        // The state column is an index into this array, so its order must match the numbering
        // given beside that column. The retry is built from a failure and so has no earlier artist
        // to show, while the last two start from data and keep theirs.
        const Value values[] = {Value::loading(),
                                Value::data(artist),
                                Value::failure(failed()),
                                Value::failure(failed()).reloading(),
                                Value::data(artist).reloading(),
                                Value::data(artist).withError(failed())};
        QCOMPARE(int(ArtistScreenState::pageViewOf(values[state], reels)), view);
    }

    void collapseAndTitleOpacity_data()
    {
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("collapse");
        QTest::addColumn<double>("opacity");
        // With no inset the hero goes from 340 open to 56 collapsed, a span of 284. A height of
        // 198 gives (340 - 198) / 284 = 0.5, and 91.5 gives 248.5 / 284 = 0.875. The title fades
        // in over the last quarter only, so 0.875 gives (0.875 - 0.75) / 0.25 = 0.5.
        QTest::newRow("open") << 0.0 << 340.0 << 0.0 << 0.0;
        QTest::newRow("stretched past open") << 0.0 << 420.0 << 0.0 << 0.0;
        QTest::newRow("half way") << 0.0 << 198.0 << 0.5 << 0.0;
        QTest::newRow("three quarters: the title still hidden") << 0.0 << 127.0 << 0.75 << 0.0;
        QTest::newRow("seven eighths: the title half shown") << 0.0 << 91.5 << 0.875 << 0.5;
        QTest::newRow("collapsed to the toolbar") << 0.0 << 56.0 << 1.0 << 1.0;
        // Unclamped, this height would give 300 / 284, which is more than 1. The stretched row
        // above checks the other end, where the fraction would turn negative.
        QTest::newRow("below the toolbar stays collapsed") << 0.0 << 40.0 << 1.0 << 1.0;
        // The inset is added to both ends of the span: 340 + 24 = 364 is open and 56 + 24 = 80 is
        // collapsed.
        QTest::newRow("a top inset: open") << 24.0 << 364.0 << 0.0 << 0.0;
        QTest::newRow("a top inset: collapsed") << 24.0 << 80.0 << 1.0 << 1.0;
    }

    void collapseAndTitleOpacity()
    {
        QFETCH(double, inset);
        QFETCH(double, height);
        QFETCH(double, collapse);
        QFETCH(double, opacity);
        const double t = ArtistHeroRules::collapseFraction(inset, height);
        // An absolute tolerance is used because QCOMPARE compares doubles relatively, which does
        // not work for a tiny rounding error next to an expected zero.
        QVERIFY2(qAbs(t - collapse) < 1e-9, qPrintable(QString::number(t)));
        // The opacity is computed from the fraction just returned, not from the expected one, so
        // the two rules are checked chained together.
        QVERIFY2(qAbs(ArtistHeroRules::titleOpacity(t) - opacity) < 1e-9,
                 qPrintable(QString::number(ArtistHeroRules::titleOpacity(t))));
    }

    void pictureFallbacks_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("avatar");
        const QString image = QStringLiteral("https://lirafon.ir/a.png");
        const QString background = QStringLiteral("https://lirafon.ir/a-wide.png");
        QTest::newRow("both") << image << background << background << image;
        QTest::newRow("no background: the image fills the hero") << image << QString() << image << image;
        // The two pictures stand in for each other: the hero prefers the background, the avatar
        // prefers the image, and each takes the other when its own is empty.
        QTest::newRow("no image: the background in the avatar too") << QString() << background << background << background;
        QTest::newRow("neither: placeholders") << QString() << QString() << QString() << QString();
    }

    void pictureFallbacks()
    {
        QFETCH(QString, image);
        QFETCH(QString, background);
        QFETCH(QString, hero);
        QFETCH(QString, avatar);
        // The chosen hero picture is passed on as the avatar's fallback, so heroPicture has to run
        // first. With both addresses empty it returns an empty string, and so does the avatar.
        const QString picture = ArtistHeroRules::heroPicture(background, image);
        QCOMPARE(picture, hero);
        QCOMPARE(ArtistHeroRules::avatar(image, picture), avatar);
    }

    void aboutTextKeepsLinesAndDropsTags_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("about");
        QTest::newRow("plain") << QStringLiteral("خواننده") << QStringLiteral("خواننده");
        // The line break between the two tags must not add to the gap: the result has exactly one
        // blank line between the paragraphs.
        QTest::newRow("paragraphs") << QStringLiteral("<p>یک</p>\n<p>دو</p>") << QStringLiteral("یک\n\nدو");
        QTest::newRow("line breaks") << QStringLiteral("یک<br>دو<br/>سه") << QStringLiteral("یک\nدو\nسه");
        QTest::newRow("tags go, text stays") << QStringLiteral("<strong>نام</strong> <a href=\"x\">پیوند</a>")
                                             << QStringLiteral("نام پیوند");
        // Entities have to be decoded after the tags are removed. In the other order "&lt;b&gt;"
        // would first become a tag and then be dropped, instead of staying as the visible text
        // "<b>".
        QTest::newRow("entities") << QStringLiteral("&lt;b&gt; &amp; &quot;x&quot; &#039;y&#039;")
                                  << QStringLiteral("<b> & \"x\" 'y'");
        // Only the tags are dropped and the content between them is kept, with no special case for
        // script elements.
        QTest::newRow("a script's text is plain text") << QStringLiteral("<script>alert(1)</script>")
                                                       << QStringLiteral("alert(1)");
    }

    void aboutTextKeepsLinesAndDropsTags()
    {
        QFETCH(QString, description);
        QFETCH(QString, about);
        Artist artist;
        artist.description = description;
        QCOMPARE(artist_page::about(artist), about);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header; without it the class's meta-object code would be missing at link time.
LIRAFON_TEST_MAIN(TestArtistRules)
#include "tst_artist_rules.moc"
