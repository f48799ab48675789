// When a synced lyric list moves to the current line: the rule as a table, and the follower's
// pause after a hand scroll measured on a clock the test moves.
#include "manual_clock.h"
#include "test_environment.h"

#include "widgets/player/lyric_follower.h"

#include <QtTest>

using namespace lirafon;
using std::chrono::milliseconds;

// Lets Step travel in a QVariant, as a column of the test table needs. The macro has to stand
// outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(lirafon::Step)

class TestLyricFollower : public QObject {
    Q_OBJECT

private slots:
    void rule_data()
    {
        // The columns are the inputs of the decision; step is the expected outcome, both for the
        // pure rule and for a follower brought into the same state.
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<int>("handScrollAgoMs");
        QTest::addColumn<bool>("laidOut");
        QTest::addColumn<bool>("rowBuilt");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<int>("index");
        QTest::addColumn<Step>("step");
        // handScrollAgoMs -1: no hand scroll pauses the list.
        QTest::newRow("a built row") << 3 << -1 << true << true << false << 4 << Step::Animate;
        QTest::newRow("a row not built yet") << 3 << -1 << true << false << false << 40 << Step::Jump;
        QTest::newRow("the retry finds it built") << 3 << -1 << true << true << true << 40 << Step::Animate;
        QTest::newRow("the retry finds it still missing") << 3 << -1 << true << false << true << 40 << Step::Stay;
        QTest::newRow("the line brought last") << 4 << -1 << true << true << false << 4 << Step::Stay;
        QTest::newRow("before the first line") << -1 << -1 << true << true << false << -1 << Step::Stay;
        QTest::newRow("a list not laid out") << -1 << -1 << false << false << false << 2 << Step::Stay;
        QTest::newRow("hand scroll 2.9 s ago") << 3 << 2900 << true << true << false << 4 << Step::Stay;
        QTest::newRow("hand scroll 2.9 s ago, row not built") << 3 << 2900 << true << false << false << 40 << Step::Stay;
        QTest::newRow("hand scroll 3.0 s ago") << 3 << 3000 << true << true << false << 4 << Step::Animate;
        QTest::newRow("hand scroll 3.0 s ago, row not built") << 3 << 3000 << true << false << false << 40 << Step::Jump;
        QTest::newRow("hand scroll long ago, the line brought last") << 4 << 60000 << true << true << false << 4 << Step::Stay;
    }

    void rule()
    {
        QFETCH(int, lastIndex);
        QFETCH(int, handScrollAgoMs);
        QFETCH(bool, laidOut);
        QFETCH(bool, rowBuilt);
        QFETCH(bool, retry);
        QFETCH(int, index);
        QFETCH(Step, step);

        // The rule, and the follower deciding by its own clock.
        LyricFollower::Situation situation{index, lastIndex, laidOut, std::nullopt, rowBuilt, retry};
        // At -1 the time stays empty, which means no pause. Otherwise it is cut down to whole
        // seconds: 2900 ms becomes 2 s and still pauses, 3000 ms becomes 3 s and no longer does.
        if (handScrollAgoMs >= 0)
            situation.sinceHandScroll = std::chrono::duration_cast<std::chrono::seconds>(milliseconds(handScrollAgoMs));
        QCOMPARE(LyricFollower::step(situation), step);

        const auto clock = std::make_shared<test::ManualClock>();
        LyricFollower follower(clock);
        // A new follower starts at -1. A real move to a built row is what sets its last index, so
        // a row with lastIndex -1 simply skips this.
        if (lastIndex >= 0)
            QCOMPARE(follower.follow(lastIndex, true, true), Step::Animate);
        if (handScrollAgoMs >= 0) {
            // Comes after the move above, because a move ends a pause.
            follower.handScrolled();
            clock->advance(milliseconds(handScrollAgoMs));
        }
        QCOMPARE(follower.follow(index, laidOut, rowBuilt, retry), step);
        // Only Animate records the line. A Jump from 3 to 40 leaves 3, so the retry for 40 is not
        // taken for the line brought last and can still animate once its row is built.
        QCOMPARE(follower.lastIndex(), step == Step::Animate ? index : lastIndex);
    }

    void aPauseEndsWithTheFirstMoveOrATap()
    {
        const auto clock = std::make_shared<test::ManualClock>();
        LyricFollower follower(clock);
        QCOMPARE(follower.follow(0, true, true), Step::Animate);

        follower.handScrolled();
        QVERIFY(follower.paused());
        clock->advance(milliseconds(2900));
        QCOMPARE(follower.follow(1, true, true), Step::Stay);
        QVERIFY(follower.paused());
        // Brings the clock to exactly 3000 ms after the hand scroll, the first moment at which a
        // move is allowed again.
        clock->advance(milliseconds(100));
        // The line already shown is no reason to move, and leaves the pause as it is.
        QCOMPARE(follower.follow(0, true, true), Step::Stay);
        QVERIFY(follower.paused());
        QCOMPARE(follower.follow(1, true, false), Step::Jump);
        QVERIFY(!follower.paused());

        // The clock stands still here, so it is resume() alone that ends this pause.
        follower.handScrolled();
        follower.resume();
        QVERIFY(!follower.paused());
        QCOMPARE(follower.follow(2, true, true), Step::Animate);

        follower.reset();
        QCOMPARE(follower.lastIndex(), -1);
        QCOMPARE(follower.follow(2, true, true), Step::Animate);
    }
};

LIRAFON_TEST_MAIN(TestLyricFollower)
#include "tst_lyric_follower.moc"
