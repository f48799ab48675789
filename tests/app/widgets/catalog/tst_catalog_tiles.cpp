// The catalog's tiles and rows in a real window: the grid arithmetic and card sizes as tables,
// what each tile and row shows for its edge cases, taps, the now-playing bars at rest and the
// rounded picture under the software renderer, which the offscreen platform uses.
#include "../qml_window.h"
#include "rounded_corners.h"

#include "core/utils/text_scale.h"
#include "data/models/track_light.h"
#include "widgets/card_size.h"
#include "widgets/centered_padding.h"
#include "widgets/grid_cells.h"

#include <QSGRendererInterface>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The root has no id here, unlike in the rows test. An item either reaches the root through parent
// or adds the line id: root itself, and a second id on the same object would be an error.
QByteArray inWindow(const QByteArray& item)
{
    return "import QtQuick\nimport Lirafon\nimport Lirafon.Core\nimport Lirafon.Data\nimport Lirafon.Widgets\nItem {\n"
           " LayoutMirroring.enabled: true\n LayoutMirroring.childrenInherit: true\n"
           + item + "\n}\n";
}

// Holds the text scale for one test and restores it after.
class TextScale {
public:
    // Sets the scale on the shared instance, so it reaches everything that reads it until the
    // object goes. The destructor runs even when a failing QCOMPARE returns early, so the next
    // test starts from 1.0. It sets 1.0 and not the former value, so one of these must not be
    // nested in another. It has to be a named variable, as a temporary would end at once.
    explicit TextScale(double factor) { CvTextScale::instance().setFactor(factor); }
    ~TextScale() { CvTextScale::instance().setFactor(1.0); }
};

} // namespace

// Tables check the size arithmetic directly in C++, and the window tests then compare real items
// with the same functions, so a grid and its arithmetic cannot drift apart unnoticed.
class TestCatalogTiles : public QObject {
    Q_OBJECT

private slots:
    // The expected columns are the inner width divided by the target, rounded and held to 1 to 7,
    // unless a fixed count is given. Gaps of 12 come off before the width is shared out, and rows
    // are the count divided by the columns, rounded up.
    void gridFitsColumnsAndSizesCells_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("available");   // the width inside the padding
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("fixedColumns");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<int>("rows");

        // Without items the columns and sizes are zero too, although the width would fit three
        // columns.
        QTest::newRow("no items take no room") << 0 << 475.0 << 190.0 << 0 << 0.72 << 0 << 0.0 << 0.0 << 0;
        // 475 / 190 = 2.5 rounds to 3. Two gaps take 24, which leaves about 150.3 for each cell
        // and a height of about 208.8 at an aspect of 0.72. Seven items need three rows.
        QTest::newRow("2.5 targets round up to 3") << 7 << 475.0 << 190.0 << 0 << 0.72 << 3 << (475.0 - 24) / 3
                                                   << (475.0 - 24) / 3 / 0.72 << 3;
        // 456 / 190 = 2.4 rounds to 2, and one gap of 12 leaves (456 - 12) / 2 = 222 for each
        // cell.
        QTest::newRow("2.4 targets round down to 2") << 4 << 456.0 << 190.0 << 0 << 0.72 << 2 << 222.0
                                                     << 222.0 / 0.72 << 2;
        // 2000 / 130 is about 15.4. With seven columns there are six gaps, 72 in all, and the
        // cells grow to about 275.4, far beyond the target.
        QTest::newRow("15 targets are held to 7") << 20 << 2000.0 << 130.0 << 0 << 0.72 << 7 << (2000.0 - 72) / 7
                                                  << (2000.0 - 72) / 7 / 0.72 << 3;
        QTest::newRow("half a target is held to 1") << 2 << 100.0 << 190.0 << 0 << 0.72 << 1 << 100.0
                                                    << 100.0 / 0.72 << 2;
        // 800 / 150 is about 5.3, so five columns with four gaps of 12. The aspect is width over
        // height, 9 / 16 = 0.5625, so a cell of 150.4 is about 267.4 high.
        QTest::newRow("reels at 9:16") << 6 << 800.0 << 150.0 << 0 << 0.5625 << 5 << (800.0 - 48) / 5
                                       << (800.0 - 48) / 5 / 0.5625 << 2;
        // The width alone would give 900 / 190, about 4.7 and so five columns; the fixed count
        // replaces that step.
        QTest::newRow("term cards fixed at 2") << 3 << 900.0 << 190.0 << 2 << 1.4 << 2 << 444.0 << 444.0 / 1.4 << 2;
        // A single item keeps the width of one of three columns, (300 - 24) / 3 = 92, and is not
        // stretched over the row.
        QTest::newRow("a fixed count wins over the width") << 1 << 300.0 << 190.0 << 3 << 1.0 << 3 << 92.0
                                                           << 92.0 << 1;
    }

    void gridFitsColumnsAndSizesCells()
    {
        QFETCH(int, count);
        QFETCH(double, available);
        QFETCH(double, target);
        QFETCH(int, fixedColumns);
        QFETCH(double, aspect);
        QFETCH(int, columns);
        QFETCH(double, cellWidth);
        QFETCH(double, cellHeight);
        QFETCH(int, rows);

        // gridCells takes the full width and removes a padding of 16 on both sides itself, so the
        // table's inner width gets 32 added: 475 is passed as 507.
        const GridCells cells = gridCells(count, available + 32, target, fixedColumns, aspect);
        QCOMPARE(cells.columns, columns);
        QCOMPARE(cells.cellWidth, cellWidth);
        QCOMPARE(cells.cellHeight, cellHeight);
        QCOMPARE(cells.rows, rows);
        // The gaps of 16 stand between rows only, one fewer than there are rows. Zero rows need
        // their own case, as the formula would give -16.
        QCOMPARE(cells.height, rows == 0 ? 0.0 : rows * cellHeight + (rows - 1) * 16);
    }

    void gridCellsTakeTheHeightOfTheCellHeightFunction_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("standard text") << 1.0;
        QTest::newRow("larger text") << 1.3;
    }

    void gridCellsTakeTheHeightOfTheCellHeightFunction()
    {
        QFETCH(double, scale);
        // Held in a variable so that the scale lasts for both grids below.
        TextScale scaled(scale);
        // With a height function the aspect of 0.72 no longer counts. Three columns of about 150.3
        // get 8 for the gap and 61.2 for the text, about 219.5 at scale 1. The scale multiplies
        // just the text, so at 1.3 that part becomes 79.56 while the width and the gap stay.
        const GridCells posts = gridCells(4, 475 + 32, 190, 0, 0.72, &CvCardSize::postCellHeight);
        QCOMPARE(posts.cellHeight, posts.cellWidth + 8 + scale * (2 * 14 * 1.5 + 12 * 1.6));
        // 475 / 130 is about 3.7, so four columns of 109.75. The artist's text block is one line
        // of 14 shorter than the post's: 40.2 at scale 1.
        const GridCells artists = gridCells(4, 475 + 32, 130, 0, 0.72, &CvCardSize::artistCellHeight);
        QCOMPARE(artists.columns, 4);
        QCOMPARE(artists.cellHeight, artists.cellWidth + 8 + scale * (14 * 1.5 + 12 * 1.6));
    }

    // Shell and text scale are varied separately: the widths depend on the shell alone, and the
    // scale changes just the text blocks and the row heights built on them.
    void cardSizesFollowTheShellAndTheTextScale_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("post");
        QTest::addColumn<double>("artist");
        QTest::addColumn<double>("term");
        QTest::newRow("narrow") << false << 1.0 << 148.0 << 116.0 << 132.0;
        QTest::newRow("desktop") << true << 1.0 << 200.0 << 156.0 << 176.0;
        QTest::newRow("narrow, larger text") << false << 1.5 << 148.0 << 116.0 << 132.0;
        QTest::newRow("desktop, smaller text") << true << 0.85 << 200.0 << 156.0 << 176.0;
    }

    void cardSizesFollowTheShellAndTheTextScale()
    {
        QFETCH(bool, desktop);
        QFETCH(double, scale);
        QFETCH(double, post);
        QFETCH(double, artist);
        QFETCH(double, term);
        TextScale scaled(scale);
        const double postText = scale * (2 * 14 * 1.5 + 12 * 1.6);
        const double artistText = scale * (14 * 1.5 + 12 * 1.6);
        QCOMPARE(CvCardSize::postFor(desktop), post);
        QCOMPARE(CvCardSize::postTextBlock(), postText);
        // A row is 4 higher than the cell it holds. In the narrow shell at scale 1 that is 148 + 8
        // + 61.2 + 4 = 221.2.
        QCOMPARE(CvCardSize::postRow(desktop), post + 8 + postText + 4);
        QCOMPARE(CvCardSize::artistFor(desktop), artist);
        QCOMPARE(CvCardSize::artistTextBlock(), artistText);
        QCOMPARE(CvCardSize::artistRow(desktop), artist + 8 + artistText + 4);
        QCOMPARE(CvCardSize::termFor(desktop), term);
    }

    void termHeightIsHeldTo84To148_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // The height keeps the proportion 176 to 108: 220 gives 135. A width of 132 would give 81
        // and is raised to 84, and 300 would give about 184 and is lowered to 148.
        QTest::newRow("the standard width") << 176.0 << 108.0;
        QTest::newRow("narrow, held up") << 100.0 << 84.0;
        QTest::newRow("wide, held down") << 300.0 << 148.0;
        QTest::newRow("the narrow tile, held up") << 132.0 << 84.0;
        QTest::newRow("between") << 220.0 << 135.0;
    }

    void termHeightIsHeldTo84To148()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QCOMPARE(CvCardSize::termHeightFor(width), height);
    }

    void centeredPaddingCentresA720Column_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("side");
        QTest::newRow("narrower than the column") << 480.0 << 0.0;
        QTest::newRow("as wide as the column") << 720.0 << 0.0;
        // Half of what the column leaves on each side: (1000 - 720) / 2 = 140. For a window of 480
        // the same sum would be -120, which is held to 0.
        QTest::newRow("wider") << 1000.0 << 140.0;
        QTest::newRow("desktop") << 1440.0 << 360.0;
    }

    void centeredPaddingCentresA720Column()
    {
        QFETCH(double, window);
        QFETCH(double, side);
        QCOMPARE(CvCenteredPadding::side(window), side);
        QCOMPARE(CvCenteredPadding::top(), 0.0);
        QCOMPARE(CvCenteredPadding::bottom(), 32.0);
    }

    void staticGridPlacesCellsLeftToRightInRows()
    {
        QmlWindow window;
        // The width of 507 leaves 475 inside the padding, the same as in the table above, so three
        // columns are expected. The delegate names itself by its index, so that single cells can
        // be looked up.
        QVERIFY(window.show(inWindow("StaticGrid {\n objectName: 'grid'; width: 507; count: 5; targetWidth: 190;"
                                     " aspect: 0.72; cellHeight: (w) => CvCardSize.postCellHeight(w)\n"
                                     " delegate: Rectangle { required property int index; objectName: 'cell' + index }\n}"),
                            QSize(600, 900)));
        QQuickItem* grid = window.find(QStringLiteral("grid"));
        const double w = (475.0 - 24) / 3;
        const double h = CvCardSize::postCellHeight(w);
        QCOMPARE(grid->implicitHeight(), 2 * h + 16);
        // Cells of about 150.3 with gaps of 12 start at 16, 178.3 and 340.7. The order runs from
        // the left although the window is mirrored, and the first row starts at 0 because the grid
        // adds no padding at the top.
        const QList<QPointF> expected = {{16, 0}, {16 + w + 12, 0}, {16 + 2 * (w + 12), 0}, {16, h + 16}, {16 + w + 12, h + 16}};
        for (int i = 0; i < expected.size(); ++i) {
            QQuickItem* cell = window.find(QStringLiteral("cell%1").arg(i));
            QVERIFY(cell);
            QCOMPARE(cell->position(), expected[i]);
            QCOMPARE(cell->size(), QSizeF(w, h));
        }

        // Lowering the count on a live grid must remove the cells and give back the height. The
        // lookup with false would find a cell that was merely hidden.
        grid->setProperty("count", 0);
        QCOMPARE(grid->implicitHeight(), 0.0);
        QVERIFY(!window.find(QStringLiteral("cell0"), false));
    }

    // The widths give 2, 2, 4, 7 and 7 columns: 800 leaves 768, which is about 4 targets, and 2400
    // leaves 2368, which is about 12.5 and held to 7.
    void gridViewSharesTheStaticGridsColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fixedColumns");
        QTest::newRow("narrow") << 480 << 0;
        QTest::newRow("narrow, two fixed") << 480 << 2;
        QTest::newRow("medium") << 800 << 0;
        QTest::newRow("wide") << 1440 << 0;
        QTest::newRow("wider than seven") << 2400 << 0;
    }

    void gridViewSharesTheStaticGridsColumns()
    {
        QFETCH(int, width);
        QFETCH(int, fixedColumns);
        QmlWindow window;
        // The view offers its arithmetic as cells, and the delegate takes its size from there.
        // Forty items are enough for a second row even with seven columns.
        QVERIFY(window.show(inWindow(QStringLiteral(
                                         "CvGridView {\n objectName: 'grid'; anchors.fill: parent; model: 40; targetWidth: 190;"
                                         " fixedColumns: %1; aspect: 0.72; cellHeightFor: (w) => CvCardSize.postCellHeight(w)\n"
                                         " delegate: Rectangle { required property int index; objectName: 'cell' + index;"
                                         " width: GridView.view.cells.cellWidth; height: GridView.view.cells.cellHeight }\n}")
                                         .arg(fixedColumns)
                                         .toUtf8()),
                            QSize(width, 900)));
        window.settle();
        // The expectation comes from the C++ function with the window's full width, since the view
        // fills the window and takes off its own padding.
        const GridCells cells = gridCells(40, width, 190, fixedColumns, 0.72, &CvCardSize::postCellHeight);
        QQuickItem* grid = window.find(QStringLiteral("grid"));
        QQuickItem* first = window.find(QStringLiteral("cell0"));
        // Columns count from 1 and delegates from 0: the first row ends at columns - 1, and the
        // index equal to columns opens the next row.
        QQuickItem* last = window.find(QStringLiteral("cell%1").arg(cells.columns - 1));
        QQuickItem* nextRow = window.find(QStringLiteral("cell%1").arg(cells.columns));
        QVERIFY(first && last && nextRow);
        QCOMPARE(first->mapToItem(grid, QPointF(0, 0)).x(), 16.0);
        QCOMPARE(last->mapToItem(grid, QPointF(0, 0)).y(), 0.0);
        // Cell widths can be fractions, about 190.9 in the window of 1440, so the sum at the right
        // edge is compared with a small tolerance instead of exactly.
        QVERIFY(qAbs(last->mapToItem(grid, QPointF(last->width(), 0)).x() - (width - 16)) < 0.01);
        QCOMPARE(nextRow->mapToItem(grid, QPointF(0, 0)), QPointF(16, cells.cellHeight + 16));
    }

    void postCardShowsThePillOnlyForMoreThanOneTrack_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("pill");
        QTest::newRow("no track") << 0 << false;
        QTest::newRow("one track") << 1 << false;
        QTest::newRow("two tracks") << 2 << true;
        QTest::newRow("twelve tracks") << 12 << true;
    }

    void postCardShowsThePillOnlyForMoreThanOneTrack()
    {
        QFETCH(int, tracks);
        QFETCH(bool, pill);
        QmlWindow window;
        // The counter sits on the root, and the tile's handler reaches it through parent because
        // the root has no id in this test.
        QVERIFY(window.show(inWindow(QStringLiteral("property int taps: 0\nPostCardTile { card: ({ title: 'آلبوم', "
                                                    "subtitle: '', cover: '', trackCount: %1 }); onTapped: parent.taps++ }")
                                         .arg(tracks)
                                         .toUtf8()),
                            QSize(400, 400)));
        QQuickItem* tile = window.find(QStringLiteral("postCardTile"));
        // The window of 400 is in the narrow shell, so the tile is 148 wide. The cover is as high
        // as the tile is wide, which puts the click below at 152, in the middle of the gap of 8.
        QCOMPARE(tile->width(), CvCardSize::postFor(false));
        QQuickItem* label = window.find(QStringLiteral("cardPillLabel"));
        QCOMPARE(label != nullptr, pill);
        if (pill)
            QCOMPARE(label->property("text").toString(), QString::number(tracks));
        // An empty subtitle gets no text item at all, so it takes no line under the title.
        QVERIFY(!window.find(QStringLiteral("postCardSubtitle")));
        // The gap between the cover and the title takes the tap too.
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, tile->mapToScene(QPointF(tile->width() / 2, tile->width() + 4)).toPoint());
        QCOMPARE(window.root()->property("taps").toInt(), 1);
    }

    void artistTileCountsPostsOnlyAboveZero_data()
    {
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("count");
        QTest::newRow("no posts") << 0 << QString();
        QTest::newRow("34 posts") << 34 << QStringLiteral("34 اثر");
    }

    void artistTileCountsPostsOnlyAboveZero()
    {
        QFETCH(int, posts);
        QFETCH(QString, count);
        QmlWindow window;
        // A window of 1100 is wide enough for the desktop shell, so the tile takes the desktop
        // width of 156.
        QVERIFY(window.show(inWindow(QStringLiteral("ArtistTile { artist: ({ name: 'هنرمند', image: '', postCount: %1 }) }")
                                         .arg(posts)
                                         .toUtf8()),
                            QSize(1100, 400)));
        QCOMPARE(window.find(QStringLiteral("artistTile"))->width(), CvCardSize::artistFor(true));
        QCOMPARE(window.find(QStringLiteral("artistTileName"))->property("text").toString(), QStringLiteral("هنرمند"));
        QQuickItem* shown = window.find(QStringLiteral("artistTileCount"));
        // A missing item counts as empty text, so one comparison serves both cases: with no posts
        // there must be no visible text, and above zero the number with its word.
        QCOMPARE(shown ? shown->property("text").toString() : QString(), count);
    }

    // An index of -1 means that the row has no number. The slot depends on the index alone;
    // playing changes what the slot holds, bars instead of the number, and so shows no bars when
    // there is no slot.
    void trackRowShowsTheNumberSlot_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("nowPlaying");
        QTest::addColumn<bool>("slot");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<QString>("number");
        QTest::newRow("number") << 7 << false << true << false << QStringLiteral("7");
        QTest::newRow("playing, with a number") << 7 << true << true << true << QString();
        QTest::newRow("playing without a number") << -1 << true << false << false << QString();
        QTest::newRow("neither") << -1 << false << false << false << QString();
    }

    void trackRowShowsTheNumberSlot()
    {
        QFETCH(int, index);
        QFETCH(bool, nowPlaying);
        QFETCH(bool, slot);
        QFETCH(bool, bars);
        QFETCH(QString, number);
        QmlWindow window;
        QVERIFY(window.show(inWindow(QStringLiteral("TrackRow { width: 400; title: 'آهنگ'; index: %1; nowPlaying: %2 }")
                                         .arg(index)
                                         .arg(nowPlaying ? "true" : "false")
                                         .toUtf8()),
                            QSize(400, 200)));
        QCOMPARE(window.find(QStringLiteral("trackRowIndexSlot")) != nullptr, slot);
        QCOMPARE(window.find(QStringLiteral("trackRowBars")) != nullptr, bars);
        QQuickItem* shownNumber = window.find(QStringLiteral("trackRowIndex"));
        QCOMPARE(shownNumber ? shownNumber->property("text").toString() : QString(), number);
        // Left to right in the right-to-left window: the cover follows the slot, or the padding.
        QCOMPARE(window.find(QStringLiteral("trackRowCover"))->x(), slot ? 16.0 + 24 + 8 : 16.0);
    }

    // The divider does not depend on the track. It is varied in the same table to save a test of
    // its own.
    void trackRowFollowsItsTrack_data()
    {
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<QString>("singer");
        QTest::addColumn<bool>("divider");
        QTest::newRow("playable, with a singer") << true << QStringLiteral("خواننده") << false;
        QTest::newRow("without a source: locked") << false << QStringLiteral("خواننده") << true;
        QTest::newRow("without a singer") << true << QString() << true;
    }

    void trackRowFollowsItsTrack()
    {
        QFETCH(bool, hasSource);
        QFETCH(QString, singer);
        QFETCH(bool, divider);
        QmlWindow window;
        // The track is held in a typed property of the root and the row is bound to it, so setting
        // that property is enough to update the row.
        QVERIFY(window.show(inWindow(QStringLiteral("property int taps: 0\n"
                                                    "property trackLight light\n"
                                                    "TrackRow { width: 400; divider: %1; track: parent.light; onTapped: parent.taps++ }")
                                         .arg(divider ? "true" : "false")
                                         .toUtf8()),
                            QSize(400, 200)));
        TrackLight track;
        track.title = QStringLiteral("آهنگ");
        track.singer = singer;
        track.hasSource = hasSource;
        // setProperty reports false when the value cannot be converted to the declared type, and
        // QVERIFY stops the test there instead of letting it read an unfilled row.
        QVERIFY(window.root()->setProperty("light", QVariant::fromValue(track)));
        QCOMPARE(window.find(QStringLiteral("trackRowTitle"))->property("text").toString(), QStringLiteral("آهنگ"));
        QQuickItem* subtitle = window.find(QStringLiteral("trackRowSubtitle"));
        QCOMPARE(subtitle ? subtitle->property("text").toString() : QString(), singer);
        QCOMPARE(window.find(QStringLiteral("trackRowLock")) != nullptr, !hasSource);
        QCOMPARE(window.find(QStringLiteral("trackRowDivider")) != nullptr, divider);
        // The texts end at the lock, or at the row's padding.
        QQuickItem* title = window.find(QStringLiteral("trackRowTitle"));
        // Without a lock the title ends at 384. The lock takes 18 more from the right, so in a
        // locked row it ends at 366.
        QCOMPARE(title->mapToScene(QPointF(title->width(), 0)).x(), hasSource ? 400.0 - 16 : 400.0 - 16 - 18);
        // A locked row still reports its tap.
        window.click(QStringLiteral("trackRow"));
        QCOMPARE(window.root()->property("taps").toInt(), 1);

        // The row stays bound to its track: another track replaces the title and the lock.
        track.title = QStringLiteral("دیگری");
        // The property holds a copy of the track, so the change to the local variable reaches the
        // row only when it is set again below.
        track.hasSource = !hasSource;
        QVERIFY(window.root()->setProperty("light", QVariant::fromValue(track)));
        QCOMPARE(window.find(QStringLiteral("trackRowTitle"))->property("text").toString(), QStringLiteral("دیگری"));
        // The source was flipped above, so the lock is now expected exactly where the first track
        // had a source.
        QCOMPARE(window.find(QStringLiteral("trackRowLock")) != nullptr, hasSource);
    }

    void trackRowTrailingViewTakesItsOwnTaps()
    {
        QmlWindow window;
        // The text closes with an id for the root. Inside the trailing item, parent means the
        // rectangle, so its handler needs the id to reach the counter.
        QVERIFY(window.show(inWindow("property int rowTaps: 0\nproperty int actionTaps: 0\n"
                                     "TrackRow { width: 400; title: 'آهنگ'; onTapped: parent.rowTaps++\n"
                                     " trailing: Rectangle { objectName: 'action'; width: 34; height: 34\n"
                                     "  MouseArea { anchors.fill: parent; onClicked: root.actionTaps++ } } }"
                                     "\nid: root"),
                            QSize(400, 200)));
        QQuickItem* action = window.find(QStringLiteral("action"));
        QCOMPARE(action->mapToScene(QPointF(action->width(), 0)).x(), 400.0 - 16);
        window.click(action);
        QCOMPARE(window.root()->property("actionTaps").toInt(), 1);
        // The click must stop at the trailing item. If it also reached the row, pressing the
        // action would start the row's own tap as well.
        QCOMPARE(window.root()->property("rowTaps").toInt(), 0);
    }

    void nowPlayingBarsHoldStillAtPhaseZero()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("NowPlayingBars { animating: false }"), QSize(100, 100)));
        QQuickItem* bars = window.find(QStringLiteral("nowPlayingBars"));
        QCOMPARE(bars->width(), 23.0);
        QCOMPARE(bars->height(), 14.0);
        const QList<double> heights = {0.4, 0.9, 0.55, 1.0, 0.6};
        // Several settled frames give an animation that ran by mistake the time to move the phase
        // away from zero.
        for (int frame = 0; frame < 3; ++frame)
            window.settle();
        QCOMPARE(bars->property("phase").toDouble(), 0.0);
        for (int i = 0; i < heights.size(); ++i) {
            // invokeMethod matches the types given here, so barHeight has to keep an int argument
            // and a double result. If the call fails, height stays 0 and the comparison catches
            // it.
            double height = 0;
            QMetaObject::invokeMethod(bars, "barHeight", Q_RETURN_ARG(double, height), Q_ARG(int, i));
            // Each bar trails the one before it by 120 of a cycle of 900. The wave runs from 0 to
            // 1 and scales the bar between 0.28 and 1 of its own share of 14. Bar 0 has a wave of
            // 0 and a height of 14 * 0.4 * 0.28 = 1.568; bar 1 comes to about 5.03.
            const double wave = 0.5 - 0.5 * std::cos(2 * M_PI * (-i * 120.0 / 900));
            QCOMPARE(height, 14 * heights[i] * (wave * 0.72 + 0.28));
        }
        // Turned on, it goes on from there.
        bars->setProperty("animating", true);
        // The phase moves with time, so the check polls until it has left zero.
        QTRY_VERIFY(bars->property("phase").toDouble() > 0);
        bars->setProperty("animating", false);
        // Read after the animation is turned off: the bars keep the phase they had reached and do
        // not fall back to zero.
        const double held = bars->property("phase").toDouble();
        window.settle();
        window.settle();
        QCOMPARE(bars->property("phase").toDouble(), held);
    }

    // The action decides whether there is a button. A label without one is ignored, and an action
    // without a label gets the default text.
    void emptyStateShowsAButtonOnlyWithAnAction_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("button");
        QTest::newRow("a label without an action") << QByteArray("actionLabel: 'بارگیری'") << QString();
        QTest::newRow("an action without a label") << QByteArray("action: () => root.runs++") << QStringLiteral("تلاش دوباره");
        QTest::newRow("an action with a label") << QByteArray("actionLabel: 'بارگیری'; action: () => root.runs++")
                                                << QStringLiteral("بارگیری");
    }

    void emptyStateShowsAButtonOnlyWithAnAction()
    {
        QFETCH(QByteArray, properties);
        QFETCH(QString, button);
        QmlWindow window;
        // The id is given here so that the action in the table's text can count its runs on the
        // root.
        QVERIFY(window.show(inWindow("id: root\nproperty int runs: 0\nCvEmptyState { anchors.fill: parent; icon: 'wifi_off';"
                                     " title: 'چیزی نیست'; "
                                     + properties + " }"),
                            QSize(400, 400)));
        QVERIFY(!window.find(QStringLiteral("cvEmptyStateSubtitle")));
        QQuickItem* action = window.find(QStringLiteral("cvEmptyStateAction"));
        // No button reads as an empty label, which the first row of the table expects.
        QCOMPARE(action ? action->property("label").toString() : QString(), button);
        if (action) {
            window.click(action);
            QCOMPARE(window.root()->property("runs").toInt(), 1);
        }
    }

    void playlistCoverKeepsTheFirstFourCovers_data()
    {
        QTest::addColumn<QStringList>("covers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("fallback");
        // Empty addresses are dropped before the list is cut to four. Cutting first would keep a,
        // the empty one, b and c, and so show three covers instead of four.
        QTest::newRow("seven, two empty") << QStringList{"a", "", "b", "c", "d", "", "e"} << QStringList{"a", "b", "c", "d"} << false;
        QTest::newRow("only empty") << QStringList{"", ""} << QStringList{} << true;
        QTest::newRow("none") << QStringList{} << QStringList{} << true;
        QTest::newRow("three") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"} << false;
    }

    void playlistCoverKeepsTheFirstFourCovers()
    {
        QFETCH(QStringList, covers);
        QFETCH(QStringList, shown);
        QFETCH(bool, fallback);
        QmlWindow window;
        QVERIFY(window.show(inWindow("PlaylistCover { size: 100; radius: 8; fallbackCover: 'fallback' }"), QSize(200, 200)));
        QQuickItem* cover = window.find(QStringLiteral("playlistCover"));
        cover->setProperty("covers", covers);
        QCOMPARE(cover->property("shown").toStringList(), shown);
        // The fallback appears when no address is left after the empty ones are dropped, not just
        // when the list itself is empty.
        QCOMPARE(window.find(QStringLiteral("playlistCoverFallback")) != nullptr, fallback);
    }

    void playlistCoverLaysTheMosaicOutInTheTextDirection_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QList<QRectF>>("cells");
        QTest::newRow("one") << 1 << false << QList<QRectF>{{0, 0, 100, 100}};
        QTest::newRow("two") << 2 << false << QList<QRectF>{{0, 0, 50, 100}, {50, 0, 50, 100}};
        // With three covers the first takes the full height and the other two share the second
        // half. Four covers make quarters, row by row.
        QTest::newRow("three") << 3 << false << QList<QRectF>{{0, 0, 50, 100}, {50, 0, 50, 50}, {50, 50, 50, 50}};
        QTest::newRow("four") << 4 << false
                              << QList<QRectF>{{0, 0, 50, 50}, {50, 0, 50, 50}, {0, 50, 50, 50}, {50, 50, 50, 50}};
        // Mirroring swaps the halves, so the tall cover stands at the right, while the order from
        // top to bottom stays.
        QTest::newRow("three, right to left") << 3 << true
                                              << QList<QRectF>{{50, 0, 50, 100}, {0, 0, 50, 50}, {0, 50, 50, 50}};
    }

    void playlistCoverLaysTheMosaicOutInTheTextDirection()
    {
        QFETCH(int, count);
        QFETCH(bool, mirrored);
        QFETCH(QList<QRectF>, cells);
        QmlWindow window;
        // The mirroring set on the row replaces the one inherited from the window, so both
        // directions can be tested in the same right-to-left window.
        QVERIFY(window.show(inWindow(QStringLiteral("CvLtrRow { LayoutMirroring.enabled: %1; PlaylistCover { size: 100 } }")
                                         .arg(mirrored ? "true" : "false")
                                         .toUtf8()),
                            QSize(200, 200)));
        QQuickItem* cover = window.find(QStringLiteral("playlistCover"));
        cover->setProperty("covers", QStringList{"a", "b", "c", "d"}.mid(0, count));
        QList<QRectF> found;
        // The cover may have other children, so just the visible cells are taken. They are
        // compared in child order, which means that the first cover must fill the first expected
        // cell and not merely that the same rectangles occur.
        for (QQuickItem* child : cover->childItems()) {
            if (child->objectName() == QLatin1String("playlistCoverCell") && child->isVisible())
                found.append(QRectF(child->position(), child->size()));
        }
        QCOMPARE(found, cells);
    }

    void roundedPictureUnderTheSoftwareRenderer()
    {
        QmlWindow window;
        QVERIFY(window.show(roundedPictureQml(), QSize(200, 200)));
        // The renderer is confirmed before the pixels are read; otherwise a pass could come from
        // another renderer and say nothing about this one.
        QCOMPARE(window.view().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        // The check returns its finding as text, empty on success, so that a failure names the
        // pixel or the step that went wrong.
        const QString fault = roundedPictureFault(window);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

LIRAFON_TEST_MAIN(TestCatalogTiles)
#include "tst_catalog_tiles.moc"
