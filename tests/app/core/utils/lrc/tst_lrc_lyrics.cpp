// Lyric texts read as timed or plain lines, and the line model lyric views follow the position with.
#include "qml_engine.h"
#include "test_environment.h"

#include "core/utils/lrc/lrc_lyrics.h"
#include "core/utils/lrc/lyric_line_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>

#include <memory>

using namespace lirafon;
using std::chrono::milliseconds;

namespace lirafon {

// Lives in the namespace of LrcLine so that argument-dependent lookup finds it when a comparison
// fails; the report then shows time and text. QTest frees the returned string.
char* toString(const LrcLine& line)
{
    return QTest::toString(QStringLiteral("%1 ms \"%2\"").arg(line.time.count()).arg(line.text));
}

} // namespace lirafon

namespace {

// A playback position and the line index expected there.
struct Probe {
    qint64 positionMs;
    // -1 when no line is current, either because the position is before the first stamp or because
    // the lyric is not timed.
    int index;
};

// Expected lines of plain lyrics are written with 0 ms, the time the parser gives to a line
// without a stamp.
LrcLine line(qint64 ms, const QString& text)
{
    return {milliseconds(ms), text};
}

// `count` lines a second apart from 0:00, each "<word> <n>".
QString timedLines(int count, const QString& word)
{
    QString lrc;
    for (int i = 0; i < count; ++i)
        lrc += QStringLiteral("[%1:%2.00]%3 %4\n").arg(i / 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')).arg(word).arg(i);
    return lrc;
}

// Delivers what the workers finished.
void drainWorkers()
{
    // The order matters. Waiting first makes sure the workers have posted their results;
    // delivering events before that could miss one that is still being computed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Needed for Probe to travel through the test data table, and placed outside the unnamed namespace
// because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Probe)

class LrcLyricsTest : public QObject {
    Q_OBJECT

private slots:
    // Most probes sit right at a stamp or one millisecond before it, where an off-by-one in the
    // lookup would show.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<LrcLine>>("lines");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<QString>("plainText");
        QTest::addColumn<QList<Probe>>("probes");

        // 12.50 s is 12500 ms: 12499 is still before the line, 12500 is on it, and the last line
        // stays current however far the position runs on.
        QTest::newRow("stamp before a word")
            << "[00:12.50]word" << QList{line(12500, "word")} << true << "word"
            << QList<Probe>{{0, -1}, {12499, -1}, {12500, 0}, {600000, 0}};
        QTest::newRow("minutes and seconds without fraction")
            << "[1:02]a" << QList{line(62000, "a")} << true << "a" << QList<Probe>{{61999, -1}, {62000, 0}};
        QTest::newRow("single-digit seconds") << "[0:5]a" << QList{line(5000, "a")} << true << "a"
                                              << QList<Probe>{{5000, 0}};
        // Minutes are not limited to two digits: 100 minutes are 6,000,000 ms, and the tenth adds
        // 100.
        QTest::newRow("three-digit minutes") << "[100:00.1]a" << QList{line(6000100, "a")} << true << "a"
                                             << QList<Probe>{{6000099, -1}, {6000100, 0}};
        QTest::newRow("fraction of one digit is tenths")
            << "[00:01.5]a" << QList{line(1500, "a")} << true << "a" << QList<Probe>{{1499, -1}, {1500, 0}};
        // The digits count by their place, so ".05" is 50 ms while ".5" in the row above is 500
        // ms. Reading the fraction as a plain number would mix them up.
        QTest::newRow("fraction of two digits is hundredths")
            << "[00:01.05]a" << QList{line(1050, "a")} << true << "a" << QList<Probe>{{1049, -1}, {1050, 0}};
        QTest::newRow("fraction of three digits is milliseconds")
            << "[00:01.123]a" << QList{line(1123, "a")} << true << "a" << QList<Probe>{{1122, -1}, {1123, 0}};
        QTest::newRow("colon before the fraction")
            << "[00:01:5]a" << QList{line(1500, "a")} << true << "a" << QList<Probe>{{1500, 0}};
        // Each stamp makes a line of its own with the same words, so the plain text repeats them
        // too.
        QTest::newRow("stamps side by side share the words")
            << "[00:12.00][00:45.00]word" << QList{line(12000, "word"), line(45000, "word")} << true
            << "word\nword" << QList<Probe>{{11999, -1}, {12000, 0}, {44999, 0}, {45000, 1}};
        // A pause is a real line with empty text that can be current. At the start of the lyric it
        // leaves no blank line in the plain text.
        QTest::newRow("stamp ending its line is a pause")
            << "[00:10.00]\n[00:12.00]word" << QList{line(10000, ""), line(12000, "word")} << true << "word"
            << QList<Probe>{{10000, 0}, {12000, 1}};
        // A position of 2500 gives the empty line at index 1 and not the words before it, so a
        // view can show the pause.
        QTest::newRow("last stamp without words stays empty")
            << "[00:01.00]a [00:02.00] [00:03.00]" << QList{line(1000, "a"), line(2000, ""), line(3000, "")}
            << true << "a" << QList<Probe>{{2500, 1}, {3000, 2}};
        // Untagged words above the first stamp, here "intro", are dropped along with the tags,
        // since there is no line above for them to join.
        QTest::newRow("header tags above the first stamp are dropped")
            << "[ar:Artist]\n[ti:Title]\nintro\n[00:01.00]first\n[00:02.00]second"
            << QList{line(1000, "first"), line(2000, "second")} << true << "first\nsecond"
            << QList<Probe>{{999, -1}, {1000, 0}, {2000, 1}};
        // With a shift of 500 ms the first line would start at 500 or 1500; it starts at exactly
        // 1000.
        QTest::newRow("offset tag moves no line")
            << "[offset:+500]\n[00:01.00]a\n[00:02.00]b" << QList{line(1000, "a"), line(2000, "b")} << true
            << "a\nb" << QList<Probe>{{999, -1}, {1000, 0}, {1999, 0}, {2000, 1}};
        QTest::newRow("unstamped words join the line above")
            << "[00:01.00]one\ntwo\n[00:02.00]three" << QList{line(1000, "one\ntwo"), line(2000, "three")}
            << true << "one\ntwo\nthree" << QList<Probe>{{1500, 0}, {2000, 1}};
        // 61 seconds and a fraction of four digits are out of range for a stamp, so these brackets
        // stay as words of the line they are in.
        QTest::newRow("brackets that are no stamp stay in the line")
            << "[00:01.00]a [ar:x] [00:61.00] [00:12.1234]\n[00:02.00]b"
            << QList{line(1000, "a [ar:x] [00:61.00] [00:12.1234]"), line(2000, "b")} << true
            << "a [ar:x] [00:61.00] [00:12.1234]\nb" << QList<Probe>{{1000, 0}, {2000, 1}};
        // Without one valid stamp the whole text is plain. Nothing is dropped, not even the tag,
        // and no position gives a current line.
        QTest::newRow("only brackets that are no stamp is plain")
            << "[ar:x]\n[00:61.00] a\n[00:12.1234] b"
            << QList{line(0, "[ar:x]"), line(0, "[00:61.00] a"), line(0, "[00:12.1234] b")} << false
            << "[ar:x]\n[00:61.00] a\n[00:12.1234] b" << QList<Probe>{{0, -1}, {61000, -1}};
        // Stamps are recognised by ASCII digits alone. A check that accepts Unicode digits would
        // turn these lines into timed ones.
        QTest::newRow("persian digits stay text")
            << QStringLiteral("[۰۰:۱۲.۵۰]سلام\n[۰۱:۰۲]دنیا")
            << QList{line(0, QStringLiteral("[۰۰:۱۲.۵۰]سلام")), line(0, QStringLiteral("[۰۱:۰۲]دنیا"))} << false
            << QStringLiteral("[۰۰:۱۲.۵۰]سلام\n[۰۱:۰۲]دنیا") << QList<Probe>{{12500, -1}, {62000, -1}};
        QTest::newRow("persian digits after a stamp are words")
            << QStringLiteral("[00:01.00]شعر [۰۰:۱۲.۵۰]")
            << QList{line(1000, QStringLiteral("شعر [۰۰:۱۲.۵۰]"))} << true << QStringLiteral("شعر [۰۰:۱۲.۵۰]")
            << QList<Probe>{{12500, 0}};
        QTest::newRow("unsorted stamps come out sorted")
            << "[00:30.00]c\n[00:10.00]a\n[00:20.00]b" << QList{line(10000, "a"), line(20000, "b"), line(30000, "c")}
            << true << "a\nb\nc" << QList<Probe>{{9999, -1}, {15000, 0}, {25000, 1}, {30000, 2}};
        // The sort must keep equal stamps in text order, and the lookup takes the last of them: at
        // 10000 ms the index goes from 0 straight to 3.
        QTest::newRow("equal stamps keep text order, the last counts")
            << "[00:10.00]first\n[00:10.00]second\n[00:05.00]zero\n[00:10.00]third"
            << QList{line(5000, "zero"), line(10000, "first"), line(10000, "second"), line(10000, "third")} << true
            << "zero\nfirst\nsecond\nthird" << QList<Probe>{{9999, 0}, {10000, 3}, {20000, 3}};
        // Here the pause lies between words, so the plain text keeps it as a blank line, unlike
        // pauses at either end. No carriage return may remain in a line.
        QTest::newRow("carriage returns in synced lyrics")
            << "[ar:x]\r\n[00:01.00]one\r\ntwo\r\n[00:02.00]\r\n[00:03.00][00:04.00]three\r\n"
            << QList{line(1000, "one\ntwo"), line(2000, ""), line(3000, "three"), line(4000, "three")} << true
            << "one\ntwo\n\nthree\nthree" << QList<Probe>{{2000, 1}, {3999, 2}, {4000, 3}};
        // Blank lines around the words go and each line is trimmed, but the blank line between the
        // two stays as a row of its own.
        QTest::newRow("carriage returns in plain lyrics")
            << "\r\n first \r\n\r\n second \r\n\r\n" << QList{line(0, "first"), line(0, ""), line(0, "second")}
            << false << "first\n\nsecond" << QList<Probe>{{0, -1}};
        QTest::newRow("plain lyrics keep inner blank lines")
            << "\n\n  first words \n\n second words\n\n"
            << QList{line(0, "first words"), line(0, ""), line(0, "second words")} << false
            << "first words\n\nsecond words" << QList<Probe>{{0, -1}, {1000, -1}};
        QTest::newRow("white space only is empty")
            << " \n\t\r\n  " << QList<LrcLine>{} << false << "" << QList<Probe>{{0, -1}, {1000, -1}};
        QTest::newRow("empty text") << "" << QList<LrcLine>{} << false << "" << QList<Probe>{{0, -1}};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QList<LrcLine>, lines);
        QFETCH(bool, synced);
        QFETCH(QString, plainText);
        QFETCH(QList<Probe>, probes);

        const LrcLyrics lyrics = LrcLyrics::parse(text);
        QCOMPARE(lyrics.lines(), lines);
        QCOMPARE(lyrics.synced(), synced);
        QCOMPARE(lyrics.isEmpty(), lines.isEmpty());
        QCOMPARE(lyrics.plainText(), plainText);
        for (const Probe& probe : probes) {
            // The message names the position, because the loop runs many probes under one data row
            // and a bare failure would not tell which of them broke.
            QVERIFY2(lyrics.indexAt(milliseconds(probe.positionMs)) == probe.index,
                     qPrintable(QStringLiteral("at %1 ms: %2, expected %3")
                                    .arg(probe.positionMs)
                                    .arg(lyrics.indexAt(milliseconds(probe.positionMs)))
                                    .arg(probe.index)));
        }
    }

    // A lyric from the service is kept only up to a size a lyric view shows without stalling: the
    // first lines, and the whole lines within the first characters.
    void longLyricsAreCapped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<bool>("synced");
        // Builds the text from a function of the line number; the result has no line break at its
        // end.
        const auto joined = [](int count, const auto& lineAt) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines.append(lineAt(i));
            return lines.join(QLatin1Char('\n'));
        };
        const QString timed = joined(100'000, [](int i) {
            return QStringLiteral("[%1:%2.50]line %3").arg(i / 600).arg(i / 10 % 60, 2, 10, QLatin1Char('0')).arg(i);
        });
        QTest::newRow("100k timed lines") << timed << 5000 << "line 4999" << true;
        QTest::newRow("6000 plain lines") << joined(6000, [](int i) { return QStringLiteral("p %1").arg(i); }) << 5000
                                          << "p 4999" << false;
        // Seven characters repeated 750,000 times make 5.25 million on a single text line. The
        // limit must count the lines that come out, not the line breaks that go in.
        QTest::newRow("5 MB of stamps") << QStringLiteral("[00:01]").repeated(750'000) << 5000 << "" << true;
        const QString wide = QString(1000, QLatin1Char('w'));
        // Each line takes 1000 characters and a line break, hence the division by 1001. It rounds
        // down because a line the character limit cuts through is left out whole.
        QTest::newRow("2 MB of plain lines keep whole lines")
            << joined(2000, [&](int) { return wide; }) << int(LrcLyrics::kMaxCharacters / 1001) << wide << false;
        // Here there is no whole line within the limit to keep, so the one line is cut at the
        // limit instead of leaving the lyric empty.
        QTest::newRow("2 MB in one line") << QString(2 * LrcLyrics::kMaxCharacters, QLatin1Char('x')) << 1
                                          << QString(LrcLyrics::kMaxCharacters, QLatin1Char('x')) << false;
    }
    void longLyricsAreCapped()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, lastText);
        QFETCH(bool, synced);
        const LrcLyrics lyrics = LrcLyrics::parse(text);
        // Checked before last() below: each row expects at least one line, so a wrongly empty
        // result stops here.
        QCOMPARE(lyrics.lines().size(), count);
        QCOMPARE(lyrics.lines().last().text, lastText);
        QCOMPARE(lyrics.synced(), synced);
    }

    // Each new text is parsed once into rows; the same text again changes nothing.
    void modelParsesOncePerText()
    {
        LyricLineModel model;
        // Checks the model's own consistency on each change it signals and fails the test by
        // itself, beyond the comparisons written out below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy lyricChanges(&model, &LyricLineModel::lrcChanged);
        QSignalSpy indexChanges(&model, &LyricLineModel::currentIndexChanged);
        // There are no rows yet, so this position has no line to point to; the model has to
        // remember it for the lyric that follows.
        model.setPositionMs(1500);

        // Three rows are expected: the tag is dropped, the two worded lines are sorted to 1000 and
        // 2000 ms, and the bare last stamp becomes an empty row at 3000.
        const QString synced = QStringLiteral("[ti:x]\n[00:02.00]دو\n[00:01.00]یک\n[00:03.00]");
        model.setLrc(synced);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(lyricChanges.size(), 1);
        QCOMPARE(model.rowCount(), 3);
        const QHash<int, QByteArray> roles = model.roleNames();
        // Roles are looked up by name, as views do, so their numbers may change without breaking
        // the test.
        const int textRole = roles.key("text");
        const int timeRole = roles.key("timeMs");
        QCOMPARE(model.data(model.index(0), textRole), QVariant(QStringLiteral("یک")));
        // The time is a double, the number type of QML, and not a 64-bit integer.
        QCOMPARE(model.data(model.index(0), timeRole), QVariant(1000.0));
        QCOMPARE(model.data(model.index(2), textRole), QVariant(QString()));
        QCOMPARE(model.data(model.index(2), timeRole), QVariant(3000.0));
        QVERIFY(model.synced());
        QVERIFY(!model.empty());
        QCOMPARE(model.plainText(), QStringLiteral("یک\nدو"));
        // The position set before the lyric places the new lyric's current line at once.
        QCOMPARE(model.currentIndex(), 0);
        // One signal for the step from -1 to 0; the reset must not announce an extra change on its
        // way.
        QCOMPARE(indexChanges.size(), 1);

        model.setLrc(synced);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(lyricChanges.size(), 1);
        QCOMPARE(indexChanges.size(), 1);

        model.setLrc(QStringLiteral("یک\nدو"));
        QCOMPARE(resets.size(), 2);
        QCOMPARE(lyricChanges.size(), 2);
        QVERIFY(!model.synced());
        QCOMPARE(model.rowCount(), 2);
        // The position is still 1500, but an untimed lyric has no current line, so the index goes
        // back to -1 and that counts as a change.
        QCOMPARE(model.currentIndex(), -1);
        QCOMPARE(indexChanges.size(), 2);

        model.setLrc(QString());
        QCOMPARE(resets.size(), 3);
        QVERIFY(model.empty());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.plainText(), QString());
    }

    // A long lyric is read off the UI thread: the previous rows go at once, with no "no lyric" in
    // between, and the new ones come when the read ends; of two texts set one after the other only
    // the second is shown, and a model gone before its read ends takes nothing down with it.
    void modelReadsLongLyricOnWorker()
    {
        const QString first = timedLines(3000, QStringLiteral("یکم"));
        const QString second = timedLines(2500, QStringLiteral("دوم"));
        // A precondition of the test: shorter texts would be parsed at once, and nothing below
        // would touch the worker path.
        QVERIFY(first.size() >= LyricLineModel::kParsedOnWorkerFrom);
        QVERIFY(second.size() >= LyricLineModel::kParsedOnWorkerFrom);

        LyricLineModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setPositionMs(90500);
        model.setLrc(QStringLiteral("[00:01.00]کوتاه"));
        QCOMPARE(model.rowCount(), 1);
        QList<int> shownRows;
        // Connected after the short lyric is in place, so the list records the row count at each
        // reset caused by the long texts and nothing earlier.
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { shownRows.append(model.rowCount()); });

        model.setLrc(first);
        QCOMPARE(model.rowCount(), 0);
        // No rows but not empty either: this is how a view tells a lyric still being read from no
        // lyric at all.
        QVERIFY(!model.empty());
        QCOMPARE(model.currentIndex(), -1);
        // No events are processed between the two calls, so the first text's result cannot have
        // been delivered yet and has to be discarded when it comes.
        model.setLrc(second);
        QTRY_COMPARE(model.rowCount(), 2500);
        // Gives a late result of the first text its chance to arrive; it must not replace the rows
        // of the second.
        drainWorkers();
        QCOMPARE(model.rowCount(), 2500);
        // One reset to no rows for each of the two calls, then one for the finished second text. A
        // 3000 in the list would mean the outdated first result was shown.
        QCOMPARE(shownRows, (QList<int>{0, 0, 2500}));
        const int textRole = model.roleNames().key("text");
        QCOMPARE(model.data(model.index(2499), textRole), QVariant(QStringLiteral("دوم 2499")));
        QVERIFY(model.synced());
        QVERIFY(!model.empty());
        QCOMPARE(model.currentIndex(), 90);

        // A short text set while a long one is read wins at once and stays.
        model.setLrc(first);
        model.setLrc(QStringLiteral("سطر ساده"));
        QCOMPARE(model.rowCount(), 1);
        // The long read may end only now, after the short text is shown. The row count and the
        // untimed state below must not change through it.
        drainWorkers();
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(!model.synced());

        auto gone = std::make_unique<LyricLineModel>();
        gone->setLrc(first);
        // Destroys the model while its read may still be running. Delivering the result afterwards
        // must not reach the deleted object, and the test passes by getting through.
        gone.reset();
        drainWorkers();
    }

    void modelMovesCurrentIndex_data()
    {
        QTest::addColumn<QList<Probe>>("steps");
        // Lines at 1 s, 2 s (twice) and 4 s; each step is a position and the index it must give.
        QTest::newRow("forward through the lines")
            << QList<Probe>{{0, -1}, {999, -1}, {1000, 0}, {1200, 0}, {1999, 0}, {2000, 2}, {3999, 2}, {4000, 3}};
        // The repeated 2500 checks that setting the same position again gives no signal.
        QTest::newRow("seek back and forth")
            << QList<Probe>{{4500, 3}, {1000, 0}, {500, -1}, {2500, 2}, {2500, 2}, {0, -1}};
        // Negative positions are taken as before the first line and give -1 like any early
        // position.
        QTest::newRow("a position before the start") << QList<Probe>{{-300, -1}, {1000, 0}, {-1, -1}};
    }
    // currentIndex follows every position and signals only when the line changes.
    void modelMovesCurrentIndex()
    {
        QFETCH(QList<Probe>, steps);
        LyricLineModel model;
        model.setLrc(QStringLiteral("[00:01.00]a\n[00:02.00]b\n[00:02.00]c\n[00:04.00]d"));
        // The spies are created after the lyric is set, so its own reset does not count and the
        // totals at the end can be zero.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy indexChanges(&model, &LyricLineModel::currentIndexChanged);
        int shown = model.currentIndex();
        for (const Probe& step : steps) {
            indexChanges.clear();
            model.setPositionMs(double(step.positionMs));
            QVERIFY2(model.currentIndex() == step.index,
                     qPrintable(QStringLiteral("at %1 ms: %2, expected %3")
                                    .arg(step.positionMs)
                                    .arg(model.currentIndex())
                                    .arg(step.index)));
            // Exactly one signal for a change, even when a seek passes several lines, as from 4500
            // to 1000 where the index goes from 3 to 0.
            QCOMPARE(indexChanges.size(), step.index == shown ? 0 : 1);
            shown = step.index;
        }
        // Moving the position must leave the rows alone. A reset or data change on each step would
        // make views rebuild or refresh their delegates during playback.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(rowChanges.size(), 0);
    }

    // Views reach the rows by their role names and the model's state by its properties.
    void modelInQml()
    {
        test::QmlHarness qml;
        const std::unique_ptr<QObject> root = qml.create(R"(
            import QtQuick
            import Lirafon.Core
            Item {
                id: root
                property var shown: []
                LyricLineModel { id: lines; lrc: "[00:01.00]a\n[00:02.50]b"; positionMs: 2600 }
                property int current: lines.currentIndex
                property bool synced: lines.synced
                Repeater {
                    model: lines
                    Item {
                        required property string text
                        required property double timeMs
                        required property int index
                        Component.onCompleted: root.shown.push(index + ":" + timeMs + ":" + text)
                    }
                }
            })");
        QVERIFY(root);
        // The delegates get text and timeMs through required properties, which are filled by role
        // name, so a renamed role would break this list. Whole doubles print without a fraction,
        // hence "1000" and "2500".
        QCOMPARE(root->property("shown").toStringList(), (QStringList{"0:1000:a", "1:2500:b"}));
        QCOMPARE(root->property("current").toInt(), 1);
        QVERIFY(root->property("synced").toBool());
    }
};

LIRAFON_TEST_MAIN(LrcLyricsTest)
#include "tst_lrc_lyrics.moc"
