// The home page's rules as tables: the width class and its platform, the section renderer's header,
// gap and body for each kind and layout, the skipped section and its error report, the banner
// slider's columns and autoplay on a clock the test moves, the trending card's pages, the quick
// access tiles and their layout, and the call-to-action gradient.
#include "manual_clock.h"
#include "test_environment.h"

#include "core/state/record_list_model.h"
#include "core/utils/uncaught_errors.h"
#include "features/home/banner_slider_state.h"
#include "features/home/cta_gradient.h"
#include "features/home/home_screen_state.h"
#include "features/home/home_texts.h"
#include "features/home/quick_access_state.h"
#include "features/home/section_content.h"
#include "features/home/trending_card_state.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

// The id is fixed and the title is filled in English only. A test that looks for the id in a
// report has to set its own.
HomeSection section(const QString& type, const QString& title = {}, const QString& seeAll = {},
                    const QString& layout = QStringLiteral("h_scroll"))
{
    HomeSection made;
    made.id = QStringLiteral("s");
    made.type = type;
    made.title.en = title;
    made.seeAll = seeAll;
    made.layout = layout;
    return made;
}

QList<TrackLight> tracks(int count)
{
    QList<TrackLight> made;
    for (int i = 0; i < count; ++i) {
        TrackLight track;
        // Post ids start at 100 so that no track has id 0, which the trending card leaves out. A
        // test that wants such a track sets it by hand.
        track.postId = 100 + i;
        track.title = QStringLiteral("t%1").arg(i);
        made.append(track);
    }
    return made;
}

// Keeps the error reports of one test and restores the handler after.
class ReportedErrors {
public:
    // The handler captures this, so the object must stay in place while it is installed. Messages
    // is declared before m_previous and is therefore already built when the initializer installs
    // the handler; swapping the two members would break that.
    ReportedErrors()
        : m_previous(setUncaughtErrorHandler([this](const QString& message, const QString&) {
            messages.append(message);
            return true;
        }))
    {
    }
    // A failing QVERIFY or QCOMPARE returns from the test early, and the destructor still runs
    // then. Without it the handler would go on pointing at a destroyed object in later tests.
    ~ReportedErrors() { setUncaughtErrorHandler(m_previous); }

    QStringList messages;

private:
    UncaughtErrorHandler m_previous;
};

} // namespace

// The states are built directly, without a window. Those that depend on time get a ManualClock, so
// seconds pass only when a test advances it.
class HomeRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The rows stand on both sides of each limit: 600 already belongs to the tablet and 1024 to
    // the desktop.
    void widthClassKeysTheHome_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("platform");
        QTest::newRow("599") << 599.0 << "mobile";
        QTest::newRow("600") << 600.0 << "tablet";
        QTest::newRow("1023") << 1023.0 << "tablet";
        QTest::newRow("1024") << 1024.0 << "desktop";
    }

    void widthClassKeysTheHome()
    {
        QFETCH(double, width);
        QFETCH(QString, platform);
        HomeScreenState state;
        QSignalSpy changed(&state, &HomeScreenState::platformChanged);
        state.setWindowWidth(width);
        QCOMPARE(state.platform(), platform);
        // A new state starts as mobile, so a width of 599 changes nothing and must not signal.
        // Either other platform signals exactly once.
        QCOMPARE(changed.count(), platform == u"mobile" ? 0 : 1);
    }

    // Three groups of rows: card kinds get neither header nor gap, whatever their title and link;
    // the other kinds get a header when there is a title or a link; with neither of these they get
    // a gap. Header and gap are never both expected.
    void rendererDrawsEachKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("seeAll");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<SectionContent::Body>("body");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("gap");

        const QString t = QStringLiteral("Title");
        const QString link = QStringLiteral("lirafon://list?source=newest");
        const QString row = QStringLiteral("h_scroll");
        // Card kinds ignore the title and "see all".
        QTest::newRow("slider alone") << "banner_slider" << t << link << row << SectionContent::Body::BannerSlider << false << false;
        QTest::newRow("promo alone") << "promo_banner" << t << link << row << SectionContent::Body::CtaBanner << false << false;
        // Even with no title and no link a card kind gets no gap, unlike the playlists row below
        // with the same empty fields.
        QTest::newRow("html card alone") << "custom_html_card" << "" << "" << row << SectionContent::Body::CtaBanner << false << false;
        QTest::newRow("trending alone") << "dj_mixes" << t << "" << row << SectionContent::Body::TrendingCard << false << false;
        QTest::newRow("daily pick alone") << "daily_pick" << t << "" << row << SectionContent::Body::DailyPick << false << false;
        QTest::newRow("quick access") << "quick_access" << t << "" << row << SectionContent::Body::QuickAccess << true << false;
        QTest::newRow("reels") << "reels" << t << link << row << SectionContent::Body::ReelRow << true << false;
        QTest::newRow("top artists") << "top_artists" << t << "" << row << SectionContent::Body::ArtistRow << true << false;
        QTest::newRow("user playlists") << "user_playlists" << t << "" << row << SectionContent::Body::UserPlaylistRow << true << false;
        QTest::newRow("categories") << "categories" << t << "" << row << SectionContent::Body::TermRow << true << false;
        QTest::newRow("track column") << "tracks_column" << t << "" << "list" << SectionContent::Body::TrackColumn << true << false;
        QTest::newRow("playlists, no title, no link: a gap") << "playlists" << "" << "" << row << SectionContent::Body::PostRow << false << true;
        QTest::newRow("playlists, only a link: a header") << "playlists" << "" << link << row << SectionContent::Body::PostRow << true << false;
        QTest::newRow("most popular as a grid") << "most_popular" << t << "" << "grid" << SectionContent::Body::PostGrid << true << false;
        QTest::newRow("most popular as a list") << "most_popular" << t << "" << "list" << SectionContent::Body::PostList << true << false;
        // Only "grid" and "list" choose another body for posts; the unknown layout name falls back
        // to the horizontal row.
        QTest::newRow("most popular, any other layout") << "most_popular" << t << "" << "carousel" << SectionContent::Body::PostRow << true << false;
        QTest::newRow("new releases") << "new_releases" << t << "" << row << SectionContent::Body::PostRow << true << false;
        // A change of case or a blank makes a kind unknown: a header and a post row.
        QTest::newRow("upper case") << "Banner_Slider" << t << "" << row << SectionContent::Body::PostRow << true << false;
        QTest::newRow("trailing blank") << "daily_pick " << t << "" << row << SectionContent::Body::PostRow << true << false;
        QTest::newRow("leading blank") << " reels" << "" << "" << row << SectionContent::Body::PostRow << false << true;
        // An unknown kind still follows its layout: "grid" gives a post grid, not the plain row of
        // the cases above.
        QTest::newRow("unknown type") << "podcasts" << t << "" << "grid" << SectionContent::Body::PostGrid << true << false;
    }

    void rendererDrawsEachKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, seeAll);
        QFETCH(QString, layout);
        QFETCH(SectionContent::Body, body);
        QFETCH(bool, header);
        QFETCH(bool, gap);

        const SectionContent::Plan plan = SectionContent::planFor(section(type, title, seeAll, layout));
        QCOMPARE(plan.body, body);
        QCOMPARE(plan.header, header);
        QCOMPARE(plan.gap, gap);
        // Standalone is not a column of its own because it follows from the other two: it holds
        // exactly when the plan has neither header nor gap.
        QCOMPARE(plan.standalone, !header && !gap);
    }

    void sectionReadsItsItemsOnce()
    {
        HomeSection posts = section(QStringLiteral("new_releases"), QStringLiteral("New"), QStringLiteral("lirafon://list"));
        // Two items with distinct titles let the test check both the count and the order, since
        // card 1 must be the second one.
        posts.items = {QJsonObject{{"post_id", 1}, {"title", "یک"}}, QJsonObject{{"post_id", 2}, {"title", "دو"}}};
        SectionContent content;
        QSignalSpy changed(&content, &SectionContent::contentChanged);
        content.setSection(posts);
        QCOMPARE(content.body(), SectionContent::Body::PostRow);
        QCOMPARE(content.count(), 2);
        QCOMPARE(content.postCardAt(1).title, QStringLiteral("دو"));
        QVERIFY(content.showsHeader());
        QCOMPARE(content.title(), QStringLiteral("New"));
        QCOMPARE(content.seeAll(), QStringLiteral("lirafon://list"));
        // The pointer is kept to compare identity. A new model with equal records would still make
        // a view rebuild its delegates and lose its place.
        QAbstractItemModel* model = content.model();

        // The same section again, as a refresh that changed nothing brings it, is not read again.
        content.setSection(posts);
        // The count covers both calls: one signal from the first section and none from the repeat.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(content.model(), model);
    }

    void sectionWhoseItemsDoNotReadIsSkippedAndReported()
    {
        ReportedErrors reports;
        HomeSection artists = section(QStringLiteral("top_artists"), QStringLiteral("Top"), QStringLiteral("lirafon://taxonomy/singer"));
        artists.id = QStringLiteral("artists");
        // The second id is text where the first is a number. One bad item is enough to drop the
        // whole section, so the count below is 0 and not 1.
        artists.items = {QJsonObject{{"id", 1}, {"name", "A"}}, QJsonObject{{"id", "two"}, {"name", "B"}}};
        SectionContent content;
        content.setSection(artists);
        QVERIFY(content.skipped());
        // The section has a title and a link, which would normally earn it a header. Being skipped
        // overrides that, and it must not leave a gap either.
        QVERIFY(!content.showsHeader());
        QVERIFY(!content.showsGap());
        QCOMPARE(content.count(), 0);
        QCOMPARE(reports.messages.size(), 1);
        // The report has to name the section by its id, which is why the helper's default id was
        // replaced above.
        QVERIFY2(reports.messages.first().contains(QStringLiteral("home section artists")), qPrintable(reports.messages.first()));

        // A call-to-action section has no items to read.
        SectionContent cta;
        cta.setSection(section(QStringLiteral("custom_html_card")));
        QVERIFY(!cta.skipped());
        QCOMPARE(cta.model(), nullptr);
        // The list still holds only the artists' report, so the section without items added none.
        QCOMPARE(reports.messages.size(), 1);
    }

    // The height is the width of one column divided by 2.5. At 1200 there are three columns of
    // 400, which gives 160; at 600 there are two of 300, which gives 120.
    void sliderColumnsFollowTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("height");
        QTest::newRow("599") << 599.0 << 1 << 599.0 / 2.5;
        QTest::newRow("600") << 600.0 << 2 << 120.0;
        QTest::newRow("1023") << 1023.0 << 2 << 1023.0 / 2 / 2.5;
        QTest::newRow("1024") << 1024.0 << 3 << 1024.0 / 3 / 2.5;
        QTest::newRow("1200 gives 160") << 1200.0 << 3 << 160.0;
    }

    void sliderColumnsFollowTheWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, height);
        QCOMPARE(BannerSliderState::columnsFor(width), columns);
        // No time passes here; the clock is there because the state is built with one.
        BannerSliderState state(std::make_shared<ManualClock>());
        state.setSlideCount(5);
        state.setWidth(width);
        QCOMPARE(state.columns(), columns);
        QCOMPARE(state.carouselHeight(), height);
    }

    void sliderAdvancesEveryFiveSecondsAndWraps()
    {
        auto clock = std::make_shared<ManualClock>();
        BannerSliderState state(clock);
        QSignalSpy steps(&state, &BannerSliderState::stepTo);
        // Four slides at 1100 leave one more than the three columns show, which is what starts the
        // autoplay.
        state.setSlideCount(4);
        state.setWidth(1100);
        QCOMPARE(state.columns(), 3);
        QVERIFY(state.autoplaying());
        // One millisecond short of the period nothing may move; the next millisecond completes the
        // first step.
        clock->advance(4999ms);
        QCOMPARE(steps.count(), 0);
        clock->advance(1ms);
        QCOMPARE(steps.count(), 1);
        clock->advance(15s);
        QCOMPARE(steps.count(), 4);
        // The steps carry the indexes 1, 2, 3 and then 0. The index runs through all four slides,
        // although three are visible at once, and does not stop at the last full set of columns.
        QCOMPARE(steps.at(2).at(0).toInt(), 3);
        // After the last slide the first follows.
        QCOMPARE(steps.at(3).at(0).toInt(), 0);
        QCOMPARE(state.currentIndex(), 0);
    }

    void oneSlideNeverMoves_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("narrow") << 400.0;
        QTest::newRow("wide") << 1400.0;
    }

    void oneSlideNeverMoves()
    {
        QFETCH(double, width);
        auto clock = std::make_shared<ManualClock>();
        BannerSliderState state(clock);
        QSignalSpy steps(&state, &BannerSliderState::stepTo);
        state.setSlideCount(1);
        state.setWidth(width);
        QVERIFY(!state.autoplaying());
        // Twelve periods pass, so a timer that ran in spite of autoplaying() being false would
        // show up in the count.
        clock->advance(60s);
        QCOMPARE(steps.count(), 0);
        QCOMPARE(state.currentIndex(), 0);
    }

    void sliderRebuildsOnlyWhenItsColumnsChange()
    {
        auto clock = std::make_shared<ManualClock>();
        BannerSliderState state(clock);
        QSignalSpy steps(&state, &BannerSliderState::stepTo);
        // Six slides are enough for the four steps of this test to run without wrapping, so the
        // indexes can be read as plain step counts.
        state.setSlideCount(6);
        state.setWidth(599);
        clock->advance(10s);
        // Ten seconds make two steps, from slide 0 to 2. The layout generation is read here as the
        // base for the checks below.
        QCOMPARE(state.currentIndex(), 2);
        const int generation = state.layoutGeneration();

        // 599 to 600: two columns, rebuilt at the current slide, the timer started again.
        clock->advance(3s);
        state.setWidth(600);
        QCOMPARE(state.columns(), 2);
        QCOMPARE(state.layoutGeneration(), generation + 1);
        QCOMPARE(state.currentIndex(), 2);
        clock->advance(4s);
        // Still the two steps from before the change; the third comes only when a full five
        // seconds have passed since the rebuild.
        QCOMPARE(steps.count(), 2);
        clock->advance(1s);
        QCOMPARE(steps.count(), 3);

        // 600 to 900: the same columns, so the carousel and the timer's pace stay.
        clock->advance(3s);
        state.setWidth(900);
        QCOMPARE(state.layoutGeneration(), generation + 1);
        clock->advance(2s);
        QCOMPARE(steps.count(), 4);
        QCOMPARE(state.currentIndex(), 4);
    }

    void sliderTickWhileHiddenDoesNothing()
    {
        auto clock = std::make_shared<ManualClock>();
        BannerSliderState state(clock);
        QSignalSpy steps(&state, &BannerSliderState::stepTo);
        state.setSlideCount(3);
        state.setWidth(500);
        state.setShown(false);
        // Four whole periods pass while hidden. Because 20 is a multiple of 5, the step expected 5
        // seconds after showing comes on time whether the timer kept running or was started anew.
        clock->advance(20s);
        QCOMPARE(steps.count(), 0);
        QCOMPARE(state.currentIndex(), 0);
        state.setShown(true);
        clock->advance(5s);
        QCOMPARE(steps.count(), 1);
    }

    void sliderKeepsItsSlideInRangeWhenTheSlidesShrink()
    {
        auto clock = std::make_shared<ManualClock>();
        BannerSliderState state(clock);
        state.setSlideCount(5);
        state.setWidth(500);
        // Four steps bring the slider to the last of five slides, the index that no longer exists
        // once two are left.
        clock->advance(20s);
        QCOMPARE(state.currentIndex(), 4);
        state.setSlideCount(2);
        // The index moves to the new last slide and does not jump back to the first.
        QCOMPARE(state.currentIndex(), 1);
        // Slides that all fit stop the autoplay.
        state.setSlideCount(1);
        QCOMPARE(state.currentIndex(), 0);
        QVERIFY(!state.autoplaying());
        // A swipe's page is taken as the current slide.
        state.setSlideCount(4);
        QVERIFY(state.autoplaying());
        // This stands for the view telling the state which page it has reached, the opposite
        // direction to stepTo.
        state.pageChanged(3);
        QCOMPARE(state.currentIndex(), 3);
    }

    // The rows fit a limit of five tracks in a column. Pages are the count divided by five times
    // the columns, rounded up; perPage is the count divided by the pages, and rows is perPage
    // divided by the columns, both rounded up. For 11 at 700: 11 / 10 gives 2 pages, 11 / 2 gives
    // 6 a page, 6 / 2 gives 3 rows.
    void trendingPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("firstPageColumns");
        QTest::addColumn<QList<int>>("lastPageColumns");

        QTest::newRow("12 at 700") << 12 << 700.0 << 2 << 2 << 6 << 3 << QList<int>{3, 3} << QList<int>{3, 3};
        QTest::newRow("11 at 700") << 11 << 700.0 << 2 << 2 << 6 << 3 << QList<int>{3, 3} << QList<int>{3, 2};
        QTest::newRow("10 at 500") << 10 << 500.0 << 1 << 2 << 5 << 5 << QList<int>{5} << QList<int>{5};
        QTest::newRow("5 at 500") << 5 << 500.0 << 1 << 1 << 5 << 5 << QList<int>{5} << QList<int>{5};
        // One pixel changes the shape: 7 tracks in one column need two pages of 4 and 3, while at
        // 640 they fit on one page as columns of 4 and 3.
        QTest::newRow("639 is one column") << 7 << 639.0 << 1 << 2 << 4 << 4 << QList<int>{4} << QList<int>{3};
        QTest::newRow("640 is two") << 7 << 640.0 << 2 << 1 << 7 << 4 << QList<int>{4, 3} << QList<int>{4, 3};
    }

    void trendingPages()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(int, pages);
        QFETCH(int, perPage);
        QFETCH(int, rows);
        QFETCH(QList<int>, firstPageColumns);
        QFETCH(QList<int>, lastPageColumns);

        const TrendingPages layout = TrendingCardState::pagesFor(count, width);
        QCOMPARE(layout, (TrendingPages{columns, pages, perPage, rows}));
        int next = 0;
        for (int page = 0; page < pages; ++page) {
            // The last page is asked for first, so a single page is checked against
            // lastPageColumns. A page between the first and the last would give an empty list,
            // which skips the count check but not the start check.
            const QList<int> expected = page == pages - 1 ? lastPageColumns : page == 0 ? firstPageColumns : QList<int>();
            for (int column = 0; column < columns; ++column) {
                const ColumnSpan span = TrendingCardState::columnSpan(count, layout, page, column);
                // The columns cover every track once, in order.
                QCOMPARE(span.start, next);
                next += span.count;
                if (!expected.isEmpty())
                    QCOMPARE(span.count, expected.at(column));
            }
        }
        // For 11 at 700 the spans start at 0, 3, 6 and 9 and hold 3, 3, 3 and 2, which ends at 11.
        // A lost track at the end would show here.
        QCOMPARE(next, count);
    }

    void trendingCardShowsTracksOfPostsAndHoldsItsPage()
    {
        // This local model hides the section() helper for the rest of the test.
        RecordListModel<TrackLight> section;
        QList<TrackLight> list = tracks(12);
        list[3].postId = 0;
        section.setRecords(list);

        TrendingCardState state;
        QSignalSpy steps(&state, &TrendingCardState::stepTo);
        state.setTracks(&section);
        state.setWidth(500);
        // A track with post id 0 is never shown.
        QCOMPARE(state.count(), 11);
        // With the fourth track left out, shown index 3 is the track at index 4 of the list, whose
        // id is 100 + 4.
        QCOMPARE(state.trackAt(3).postId, 104);
        // At 500 there is one column, so 11 tracks take three pages of at most 4 rows, and the
        // pager is 4 rows of 72 high.
        QCOMPARE(state.pages(), 3);
        QCOMPARE(state.pagerHeight(), 4 * 72.0);
        QVERIFY(!state.canGoBack());
        // On the first page a step back asks the view for nothing, and no signal is sent.
        state.go(-1);
        QCOMPARE(steps.count(), 0);
        state.go(1);
        // Taking the signal out empties the spy, so the count of 0 after the last page speaks only
        // of the later step.
        QCOMPARE(steps.takeFirst().at(0).toInt(), 1);
        // The page is reported by the view. With three pages, 2 is the last, which closes the way
        // forward.
        state.pageChanged(2);
        QVERIFY(!state.canGoForward());
        state.go(1);
        QCOMPARE(steps.count(), 0);

        // A refresh that shortens the tracks holds the page in range.
        RecordListModel<TrackLight> shorter;
        shorter.setRecords(tracks(6));
        state.setTracks(&shorter);
        QCOMPARE(state.pages(), 2);
        // Six tracks make two pages, so page 2 becomes 1. Three tracks make a single page below,
        // and the page falls to 0 and the height to three rows.
        QCOMPARE(state.currentPage(), 1);
        RecordListModel<TrackLight> shortest;
        shortest.setRecords(tracks(3));
        state.setTracks(&shortest);
        QCOMPARE(state.currentPage(), 0);
        QCOMPARE(state.pagerHeight(), 3 * 72.0);
    }

    void quickAccessShortcuts_data()
    {
        QTest::addColumn<bool>("reels");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("reels off: four") << false << QStringList{"tracks", "playlists", "recent", "artists"};
        QTest::newRow("reels on: five") << true << QStringList{"tracks", "playlists", "recent", "artists", "reels"};
    }

    void quickAccessShortcuts()
    {
        QFETCH(bool, reels);
        QFETCH(QStringList, tabs);
        // With no cards from the server the built-in shortcuts are used, and the reels feature
        // adds a fifth at the end.
        const QList<QuickAccessItem> items = QuickAccessState::itemsFor({}, reels);
        QStringList shown;
        for (const QuickAccessItem& item : items) {
            shown.append(item.tab);
            // Built-in tiles lead to a library tab and carry no link; the tiles made from server
            // cards are the reverse.
            QVERIFY(item.link.isEmpty());
        }
        QCOMPARE(shown, tabs);
        QCOMPARE(items.first().title, QString::fromUtf8(home_texts::kLikedTracks));
        QCOMPARE(items.at(2).colorRole, QStringLiteral("textMuted"));
        if (reels)
            QCOMPARE(items.last().title, QString::fromUtf8(home_texts::kLikedReels));
    }

    // The keys mix three known ones, one that differs only in case and one unknown. Reels is
    // switched on, yet five tiles come from five cards, so no built-in shortcut is added to served
    // ones.
    void quickAccessServerCards()
    {
        QList<QuickAccessCard> cards;
        for (const char* icon : {"favorite", "album", "reels", "Favorite", "podcast"})
            cards.append(QuickAccessCard{QString::fromLatin1(icon), QStringLiteral("lirafon://post/1"), QString::fromLatin1(icon)});
        // A card without a link still has to become a tile, with its link left empty, rather than
        // be dropped.
        cards.last().link.clear();
        const QList<QuickAccessItem> items = QuickAccessState::itemsFor(cards, true);
        QCOMPARE(items.size(), 5);
        QStringList icons;
        QStringList colours;
        for (const QuickAccessItem& item : items) {
            icons.append(item.icon);
            colours.append(item.colorRole);
            QVERIFY(item.tab.isEmpty());
        }
        // Keys are compared exactly; any other key gets the chevron.
        QCOMPARE(icons, (QStringList{"favorite", "album", "play_circle_outline", "chevron_left", "chevron_left"}));
        // "Favorite" and "podcast" are both unknown keys and both get the accent colour, along
        // with the chevron.
        QCOMPARE(colours, (QStringList{"accent", "secondary", "textMuted", "accent", "accent"}));
        QCOMPARE(items.last().link, QString());
    }

    // Some keys are icon names already, such as "history" and "star"; others are translated, such
    // as "artist" to "person". The last two rows cover the fallback.
    void quickAccessIconKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        QTest::newRow("favorite") << "favorite" << "favorite";
        QTest::newRow("playlist") << "playlist" << "queue_music";
        QTest::newRow("history") << "history" << "history";
        QTest::newRow("artist") << "artist" << "person";
        QTest::newRow("download") << "download" << "download_done";
        QTest::newRow("album") << "album" << "album";
        QTest::newRow("explore") << "explore" << "explore";
        QTest::newRow("star") << "star" << "star";
        QTest::newRow("reels") << "reels" << "play_circle_outline";
        QTest::newRow("empty") << "" << "chevron_left";
        QTest::newRow("unknown") << "radio" << "chevron_left";
    }

    void quickAccessIconKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QCOMPARE(QuickAccessState::iconFor(key), icon);
    }

    void quickAccessRowOrStrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("row");
        // Five tiles of 200 take 32 + 4 · 12 + 5 · 200 = 1080.
        QTest::newRow("200 a tile: a row") << 5 << 1080.0 << true << true;
        // The space left for tiles is 1079.5 − 80 = 999.5, or 199.9 each, just under the 200 a row
        // needs.
        QTest::newRow("199.9 a tile: a strip") << 5 << 1079.5 << true << false;
        // Four tiles need 32 + 3 · 12 + 4 · 200 = 868, so 880 leaves 203 for each.
        QTest::newRow("four tiles in 880") << 4 << 880.0 << true << true;
        // The width would be ample for a row; only the missing desktop shell rules it out.
        QTest::newRow("outside the desktop shell: a strip") << 4 << 2000.0 << false << false;
    }

    void quickAccessRowOrStrip()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(bool, desktop);
        QFETCH(bool, row);
        QCOMPARE(QuickAccessState::fitsRow(count, width, desktop), row);
        // The tile width is checked only where a row is expected, because a strip does not divide
        // the width among its tiles that way.
        if (row)
            QVERIFY(QuickAccessState::tileWidthFor(count, width) >= 200);
    }

    void quickAccessFollowsTheReelsFeature()
    {
        QuickAccessState state;
        RecordListModel<QuickAccessCard> cards;
        state.setCards(&cards);
        state.setDesktopShell(true);
        state.setWidth(1080);
        QCOMPARE(state.items()->rowCount(), 4);
        QVERIFY(state.asRow());
        // Four tiles have three gaps, so 36 is 3 · 12 and each tile gets 1012 / 4 = 253.
        QCOMPARE(state.rowTileWidth(), (1080.0 - 32 - 36) / 4);
        state.setReelsEnabled(true);
        QCOMPARE(state.items()->rowCount(), 5);
        // The fifth tile brings the width down to exactly 200, which still counts as a row; half a
        // pixel less below turns it into a strip.
        QVERIFY(state.asRow());
        state.setWidth(1079.5);
        QVERIFY(!state.asRow());
        RecordListModel<QuickAccessCard> served;
        served.setRecords({QuickAccessCard{QStringLiteral("x"), QString(), QStringLiteral("star")}});
        state.setCards(&served);
        // One served card replaces all five built-in shortcuts, although the reels feature is
        // still on.
        QCOMPARE(state.items()->rowCount(), 1);
    }

    void ctaGradient_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QColor>>("colours");   // empty: the brand gradient
        // "pink" is a name QColor itself knows, but it is not accepted here. That leaves one
        // colour, and a gradient needs two, so the brand is used.
        QTest::newRow("one valid, one not a colour: brand") << QStringList{"#fa0", "pink"} << QList<QColor>();
        QTest::newRow("none: brand") << QStringList() << QList<QColor>();
        QTest::newRow("two, one without the sign") << QStringList{"#3a1c71", "d76d77"}
                                                  << QList<QColor>{QColor(0x3a, 0x1c, 0x71), QColor(0xd7, 0x6d, 0x77)};
        // Eight digits put alpha first, so 80ff0000 is red at about half opacity. The name and the
        // five-digit text are dropped, and the remaining three keep their order.
        QTest::newRow("three with alpha, bad ones dropped")
            << QStringList{"#fff", "nope", "80ff0000", "#12345", "000"}
            << QList<QColor>{QColor(Qt::white), QColor::fromRgba(0x80ff0000), QColor(Qt::black)};
    }

    void ctaGradient()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<QColor>, colours);
        // Red and blue appear in this pair in none of the rows, so a result equal to it can only
        // be the fallback.
        const CvLinearGradient brand{QPointF(0, 0), QPointF(1, 1), {QColor(Qt::red), QColor(Qt::blue)}};
        const CvLinearGradient gradient = CtaGradient::resolve(texts, brand);
        if (colours.isEmpty()) {
            QCOMPARE(gradient, brand);
            return;
        }
        QCOMPARE(gradient.colors, colours);
        // The points are fractions of the box, so the colours run along the diagonal from the top
        // left to the bottom right.
        QCOMPARE(gradient.begin, QPointF(0, 0));
        QCOMPARE(gradient.end, QPointF(1, 1));
    }
};

LIRAFON_TEST_MAIN(HomeRulesTest)
#include "tst_home_rules.moc"
