// The reels page's rules as tables: the page it starts on, the pages that fetch the feed's next
// page, the up-next pages near the end of the feed, the width where the layout turns wide, the
// size at which a video covers its box, the comment label, and a reply's indent.
#include "features/reels/reel_rules.h"
#include "features/reels/reels_screen_state.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;

namespace {

// Sets the id alone and leaves the other fields at their defaults. Order and duplicates are kept,
// which the row with two reels of id 8 relies on.
QList<Release> reelsWithIds(const QList<qint64>& ids)
{
    QList<Release> reels;
    for (const qint64 id : ids) {
        Release reel;
        reel.id = id;
        reels.append(reel);
    }
    return reels;
}

} // namespace

// Qt Test runs each slot once for every row of the _data slot with the same name, so a new case is
// normally just a new row. No window or service takes part.
class TestReelRules : public QObject {
    Q_OBJECT

private slots:
    // Pages count from 0. An id that is absent from the list falls back to page 0, and of two
    // equal ids the earlier one wins, so 8 in {7, 8, 8} gives page 1.
    void startPage_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<qint64>("initial"); // 0: none
        QTest::addColumn<int>("page");
        QTest::newRow("no initial reel") << QList<qint64>{7, 8, 9} << qint64(0) << 0;
        QTest::newRow("on the first page") << QList<qint64>{7, 8, 9} << qint64(9) << 2;
        QTest::newRow("not in the feed") << QList<qint64>{7, 8, 9} << qint64(42) << 0;
        QTest::newRow("the first of two with that id") << QList<qint64>{7, 8, 8} << qint64(8) << 1;
        QTest::newRow("an empty feed") << QList<qint64>{} << qint64(8) << 0;
    }

    void startPage()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(qint64, initial);
        QFETCH(int, page);
        // The table uses 0 for no initial reel, and it becomes an empty optional here because the
        // rule takes the absence as such.
        QCOMPARE(ReelRules::startPage(reelsWithIds(ids), initial ? std::optional(initial) : std::nullopt), page);
    }

    // The last three pages count as near the end. With 20 reels these are 17, 18 and 19; with 4
    // they are 1, 2 and 3, so page 0 is still outside, while a single reel is near at once.
    void nearTheEnd_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("near");
        QTest::newRow("page 16 of 20") << 16 << 20 << false;
        QTest::newRow("page 17 of 20") << 17 << 20 << true;
        QTest::newRow("the last page") << 19 << 20 << true;
        QTest::newRow("the only page") << 0 << 1 << true;
        QTest::newRow("page 0 of 4") << 0 << 4 << false;
    }

    void nearTheEnd()
    {
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(bool, near);
        QCOMPARE(ReelRules::nearEnd(page, count), near);
    }

    // At most four pages follow, cut off at the end of the feed: page 3 of 20 gives 4 to 7, page
    // 16 has just 17, 18 and 19 left, and the last page gives an empty list.
    void upNext_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("far from the end") << 3 << 20 << QList<int>{4, 5, 6, 7};
        QTest::newRow("fourth from last") << 16 << 20 << QList<int>{17, 18, 19};
        QTest::newRow("second from last") << 18 << 20 << QList<int>{19};
        QTest::newRow("the last page") << 19 << 20 << QList<int>{};
        QTest::newRow("a feed of one") << 0 << 1 << QList<int>{};
    }

    void upNext()
    {
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(QList<int>, pages);
        QCOMPARE(ReelRules::upNextPages(page, count), pages);
    }

    // The limit is 600 itself, and 599.5 stays narrow, so the width must not be rounded before it
    // is compared.
    void layoutByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("599") << 599.0 << false;
        QTest::newRow("599.5") << 599.5 << false;
        QTest::newRow("600") << 600.0 << true;
        QTest::newRow("1440") << 1440.0 << true;
    }

    void layoutByWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QCOMPARE(ReelRules::wide(width), wide);
    }

    // The result keeps the video's shape and fills the box in both directions, so one side may
    // stick out. In a box of 1000 x 500 a 9:16 video becomes 1000 x 1777.8, and in 400 x 800 a
    // 16:9 video becomes 1422.2 x 800.
    void coverSize_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("9:16 in a 9:16 box") << QSizeF(540, 960) << 0.5625 << QSizeF(540, 960);
        // An aspect of 0 is treated as 0.5625, so a width of 340 gives a height of about 604.4, a
        // little more than the box's 604.
        QTest::newRow("unknown shape counts as 9:16") << QSizeF(340, 604) << 0.0 << QSizeF(340, 340 / 0.5625);
        QTest::newRow("9:16 in a wide box: full width, cut at top and bottom") << QSizeF(1000, 500) << 0.5625
                                                                                << QSizeF(1000, 1000 / 0.5625);
        QTest::newRow("16:9 in a tall box: full height, cut at the sides") << QSizeF(400, 800) << 16.0 / 9.0
                                                                             << QSizeF(800 * 16.0 / 9.0, 800);
    }

    void coverSize()
    {
        QFETCH(QSizeF, box);
        QFETCH(double, aspect);
        QFETCH(QSizeF, size);
        const QSizeF covered = ReelRules::coverSize(box.width(), box.height(), aspect);
        // The sizes come from divisions, so they are compared with a relative tolerance. That
        // works here because no expected side is zero.
        QVERIFY2(qFuzzyCompare(covered.width(), size.width()) && qFuzzyCompare(covered.height(), size.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(covered.width()).arg(covered.height())));
        // It covers the box whole.
        QVERIFY(covered.width() >= box.width() - 1e-9 && covered.height() >= box.height() - 1e-9);
    }

    // Zero comments give an empty label and not "0", so the button can go without a number. The
    // views line has no such exception and shows its zero.
    void labels_data()
    {
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("comments");
        QTest::newRow("none") << 0.0 << QString();
        QTest::newRow("one") << 1.0 << QStringLiteral("1");
        QTest::newRow("many, in ASCII digits") << 1250.0 << QStringLiteral("1250");
    }

    void labels()
    {
        QFETCH(double, count);
        QFETCH(QString, comments);
        QCOMPARE(ReelRules::commentLabel(count), comments);
        // The count arrives as a double; the cast to a whole number keeps a decimal point or an
        // exponent out of the expected text.
        QCOMPARE(ReelRules::viewsLine(count), QString::number(qint64(count)) + QStringLiteral(" بازدید"));
    }

    // The argument is the parent's id: 0 means a comment of its own with no indent, and any other
    // id, such as 9001, moves it in by 24.
    void aReplyStandsFurtherIn()
    {
        QCOMPARE(ReelRules::commentIndent(0), 0.0);
        QCOMPARE(ReelRules::commentIndent(9001), 24.0);
    }

    // The rows carry a plain number for the kind of feed, and the slot below builds the matching
    // AsyncValue from it.
    void theViewForEachFeedState_data()
    {
        QTest::addColumn<int>("kind"); // 0 loading, 1 failed, 2 empty, 3 reels, 4 failed reload over reels
        QTest::addColumn<int>("view");
        QTest::newRow("loading") << 0 << int(ReelsScreenState::Loading);
        QTest::newRow("failed") << 1 << int(ReelsScreenState::Failure);
        QTest::newRow("no reels") << 2 << int(ReelsScreenState::Empty);
        QTest::newRow("reels") << 3 << int(ReelsScreenState::Feed);
        QTest::newRow("a failed reload over reels") << 4 << int(ReelsScreenState::Failure);
    }

    // In the last kind the value holds both reels and an error. The error wins, so a failed reload
    // shows the failure view although there are reels to show.
    void theViewForEachFeedState()
    {
        QFETCH(int, kind);
        QFETCH(int, view);
        const ReelsFeed withReels{reelsWithIds({1, 2}), true, false};
        const auto failure = std::make_exception_ptr(std::runtime_error("down"));
        // Kind 0 matches none of the branches below and keeps this loading value.
        AsyncValue<ReelsFeed> feed = AsyncValue<ReelsFeed>::loading();
        if (kind == 1)
            feed = AsyncValue<ReelsFeed>::failure(failure);
        else if (kind == 2)
            feed = AsyncValue<ReelsFeed>::data(ReelsFeed{});
        else if (kind == 3)
            feed = AsyncValue<ReelsFeed>::data(withReels);
        else if (kind == 4)
            feed = AsyncValue<ReelsFeed>::data(withReels).withError(failure);
        QCOMPARE(int(ReelsScreenState::pageViewOf(feed)), view);
    }
};

LIRAFON_TEST_MAIN(TestReelRules)
#include "tst_reel_rules.moc"
