// The catalog's title row and horizontal rows in a real right-to-left window: tile sizes by shell
// and width as tables, rows that read left to right, empty rows that take no room, term tiles with
// and without a thumbnail, and the header's "View all" on its own.
#include "../qml_window.h"

#include "core/state/record_list_model.h"
#include "data/models/artist.h"
#include "data/models/term.h"
#include "widgets/card_size.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Wraps QML text in a mirrored root item. The text lands in the root's body, so it may declare
// properties ahead of the item under test, as the section header test does with seeAlls. The id
// root lets handlers in that text write to tapped. The property rows starts as null, so a row can
// bind its model to it before giveRows fills it.
QByteArray inWindow(const QByteArray& item)
{
    return "import QtQuick\nimport Lirafon\nimport Lirafon.Core\nimport Lirafon.Widgets\nItem {\n"
           " id: root\n property var rows: null\n property var tapped: null\n"
           " readonly property string viewAll: CatalogTexts.viewAll\n"
           " LayoutMirroring.enabled: true\n LayoutMirroring.childrenInherit: true\n"
           + item + "\n}\n";
}

// Ids and names count from 1 while the rows index from 0, so the tile at index 1 carries the name
// ending in 2.
QList<Term> terms(int count)
{
    QList<Term> list;
    for (int i = 1; i <= count; ++i) {
        Term term;
        term.id = i;
        term.name = QStringLiteral("ژانر %1").arg(i);
        term.taxonomy = QStringLiteral("genre");
        list.append(term);
    }
    return list;
}

QList<Artist> artists(int count)
{
    QList<Artist> list;
    for (int i = 1; i <= count; ++i) {
        Artist artist;
        artist.id = i;
        artist.name = QStringLiteral("هنرمند %1").arg(i);
        list.append(artist);
    }
    return list;
}

// Gives the window's `rows` property a list model of the records.
template<class T>
void giveRows(QmlWindow& window, const QList<T>& records)
{
    // The model is created with the window's root as its parent, so the test does not delete it.
    // It gets its records before it reaches the row, which therefore sees a full list at once.
    auto* model = new RecordListModel<T>(window.root());
    model->setRecords(records);
    // A class template cannot have its own Q_OBJECT, so the model is handed to QML as a plain
    // QObject pointer.
    window.root()->setProperty("rows", QVariant::fromValue<QObject*>(model));
}

// The delegate of row `index` of a horizontal row.
QQuickItem* tileAt(QmlWindow& window, int index)
{
    // Delegates are created as the view lays itself out, so the window settles before the lookup.
    // The result is null when there is no list or when the view holds no delegate for that index.
    window.settle();
    QQuickItem* list = window.find(QStringLiteral("hScroll"));
    QQuickItem* tile = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, tile), Q_ARG(int, index));
    return tile;
}

// Where an item's left edge stands in another item.
double leftIn(QQuickItem* item, QQuickItem* in) { return item->mapToItem(in, QPointF(0, 0)).x(); }

} // namespace

// The tests here are all table-driven, and each row of a table opens a window of its own, so no
// model or tap carries over from one case to the next.
class TestCatalogRows : public QObject {
    Q_OBJECT

private slots:
    // The window's width picks the shell and the row's width is set apart from it, so the table
    // can show which of the two decides a tile's size.
    void termRowSizesItsTilesByShell_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<double>("tileWidth");
        QTest::addColumn<double>("tileHeight");
        QTest::newRow("narrow") << 480 << 480 << 132.0 << 84.0;
        // One pixel below the 1024 at which the desktop sizes start. The row has room for larger
        // tiles, yet they stay at 132 by 84, so the shell decides here and not the row.
        QTest::newRow("medium, as wide as the desktop row would be") << 1023 << 1000 << 132.0 << 84.0;
        // Five tiles share what two insets of 16 and four gaps of 12 leave: (1200 - 32 - 48) / 5 =
        // 224. The height follows from that width and lies between the two limits.
        QTest::newRow("desktop, 1200 wide: five fill it") << 1440 << 1200 << 224.0 << CvCardSize::termHeightFor(224);
        // (480 - 80) / 5 = 80 wide. The height in proportion would be about 49, so the lower limit
        // of 84 applies, while the width has no such limit.
        QTest::newRow("desktop, narrow row: held to 84") << 1024 << 480 << 80.0 << 84.0;
        QTest::newRow("desktop, wide row: held to 148") << 2400 << 2000 << 384.0 << 148.0;
    }

    void termRowSizesItsTilesByShell()
    {
        QFETCH(int, window);
        QFETCH(int, rowWidth);
        QFETCH(double, tileWidth);
        QFETCH(double, tileHeight);
        QmlWindow shown;
        QVERIFY(shown.show(inWindow(QStringLiteral("TermScrollRow { width: %1; model: root.rows }").arg(rowWidth).toUtf8()),
                           QSize(window, 600)));
        // The model arrives after the window is shown, so this also covers a row that grows from
        // null to filled. Eight terms are more than the five that fill a desktop row.
        giveRows(shown, terms(8));
        QQuickItem* row = shown.find(QStringLiteral("termScrollRow"));
        // A term tile draws its name inside itself, so the row is exactly as high as a tile. The
        // artist row below adds room for text.
        QCOMPARE(row->implicitHeight(), tileHeight);
        QQuickItem* first = tileAt(shown, 0);
        QQuickItem* second = tileAt(shown, 1);
        QVERIFY(first && second);
        QCOMPARE(first->size(), QSizeF(tileWidth, tileHeight));
        // Left to right in the right-to-left window: the first tile at the left inset.
        QCOMPARE(leftIn(first, row), 16.0);
        // The inset, the first tile and a gap of 12: with tiles of 132 the second one starts at
        // 160.
        QCOMPARE(leftIn(second, row), 16 + tileWidth + 12);
        QCOMPARE(first->property("term").value<Term>().name, QStringLiteral("ژانر 1"));
    }

    void artistRowSizesItsTilesByShell_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<double>("tileWidth");
        QTest::newRow("narrow") << 480 << 480 << 116.0;
        QTest::newRow("medium") << 800 << 800 << 116.0;
        // Seven tiles share what two insets of 16 and six gaps of 12 leave, and 32 + 72 is the 104
        // taken off here. For a row of 1200 that gives about 156.6 each.
        QTest::newRow("desktop: seven fill the row") << 1440 << 1200 << (1200.0 - 104) / 7;
        QTest::newRow("desktop at its narrowest") << 1024 << 1024 << (1024.0 - 104) / 7;
    }

    void artistRowSizesItsTilesByShell()
    {
        QFETCH(int, window);
        QFETCH(int, rowWidth);
        QFETCH(double, tileWidth);
        QmlWindow shown;
        QVERIFY(shown.show(inWindow(QStringLiteral("ArtistScrollRow { width: %1; model: root.rows }").arg(rowWidth).toUtf8()),
                           QSize(window, 600)));
        giveRows(shown, artists(9));
        QQuickItem* row = shown.find(QStringLiteral("artistScrollRow"));
        // The tile's width, a gap of 8, the text block and 4 more. At the standard text scale the
        // block is 40.2, so a tile of 116 gives a row of 168.2. The text part comes from
        // CvCardSize, so the test follows a change of the text scale.
        QCOMPARE(row->implicitHeight(), tileWidth + 8 + CvCardSize::artistTextBlock() + 4);
        QQuickItem* first = tileAt(shown, 0);
        QQuickItem* second = tileAt(shown, 1);
        QVERIFY(first && second);
        QCOMPARE(first->width(), tileWidth);
        QCOMPARE(leftIn(first, row), 16.0);
        QCOMPARE(leftIn(second, row), 16 + tileWidth + 12);
        QCOMPARE(first->property("artist").value<Artist>().name, QStringLiteral("هنرمند 1"));
    }

    void rowsReportTheTappedRecord_data()
    {
        // The second column is QML text for the handler, because the two rows name their signals
        // differently. Both handlers store the record's name in the root's tapped.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("signal");
        QTest::newRow("terms") << QStringLiteral("TermScrollRow") << QStringLiteral("onTermTapped: (term) => root.tapped = term.name");
        QTest::newRow("artists") << QStringLiteral("ArtistScrollRow")
                                 << QStringLiteral("onArtistTapped: (artist) => root.tapped = artist.name");
    }

    void rowsReportTheTappedRecord()
    {
        QFETCH(QString, row);
        QFETCH(QString, signal);
        QmlWindow window;
        // Both values go in through a single arg call, which fills the two places in one pass, so
        // nothing inside the handler's text can be taken for a place marker.
        QVERIFY(window.show(inWindow(QStringLiteral("%1 { width: parent.width; model: root.rows; %2 }").arg(row, signal).toUtf8()),
                            QSize(800, 400)));
        if (row == QLatin1String("TermScrollRow"))
            giveRows(window, terms(3));
        else
            giveRows(window, artists(3));
        // The second tile is tapped rather than the first, so a row that reported its first record
        // whatever was tapped would fail.
        window.click(tileAt(window, 1));
        QTRY_COMPARE(window.root()->property("tapped").toString(),
                     row == QLatin1String("TermScrollRow") ? QStringLiteral("ژانر 2") : QStringLiteral("هنرمند 2"));
    }

    void emptyRowsDrawNothing_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("terms") << QStringLiteral("TermScrollRow");
        QTest::newRow("artists") << QStringLiteral("ArtistScrollRow");
    }

    void emptyRowsDrawNothing()
    {
        QFETCH(QString, row);
        QmlWindow window;
        // A Column leaves invisible items out of its layout, so the rectangle below moves up to 0
        // only if the row is really hidden and not just empty.
        QVERIFY(window.show(inWindow(QStringLiteral("Column { width: parent.width\n %1 { objectName: 'row'; width: parent.width;"
                                                    " model: root.rows }\n Rectangle { objectName: 'below'; width: 10; height: 10 } }")
                                         .arg(row)
                                         .toUtf8()),
                            QSize(1440, 400)));
        // The row gets a model without records, which is a different case from the null that rows
        // starts with.
        if (row == QLatin1String("TermScrollRow"))
            giveRows(window, QList<Term>());
        else
            giveRows(window, QList<Artist>());
        window.settle();
        // Passing false makes the lookup return the item even though it is hidden, which the next
        // check needs.
        QQuickItem* shown = window.find(QStringLiteral("row"), false);
        QVERIFY(!shown->isVisible());
        QCOMPARE(shown->implicitHeight(), 0.0);
        QCOMPARE(window.find(QStringLiteral("below"))->y(), 0.0);
    }

    void termTileTakesTheShellsDefaultSize_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("narrow default") << 480 << QString() << QSizeF(132, 84);
        QTest::newRow("desktop default") << 1280 << QString() << QSizeF(176, 108);
        // A given width does not rescale the height: it stays at the desktop default of 108,
        // though a proportional height for 200 would be about 123.
        QTest::newRow("given width, default height") << 1280 << QStringLiteral("tileWidth: 200") << QSizeF(200, 108);
        QTest::newRow("given both") << 480 << QStringLiteral("tileWidth: 150; tileHeight: 90") << QSizeF(150, 90);
    }

    void termTileTakesTheShellsDefaultSize()
    {
        QFETCH(int, window);
        QFETCH(QString, sizes);
        QFETCH(QSizeF, size);
        QmlWindow shown;
        // The parentheses make the braces an object literal instead of a block of code. The tile
        // reads name and thumbnail from a plain object just as from a Term.
        QVERIFY(shown.show(inWindow(QStringLiteral("TermTile { term: ({ name: 'پاپ', thumbnail: '' }); %1 }").arg(sizes).toUtf8()),
                           QSize(window, 400)));
        QCOMPARE(shown.find(QStringLiteral("termTile"))->size(), size);
    }

    void termTileShowsTheBrandGradientWithoutAThumbnail_data()
    {
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<bool>("gradient");
        QTest::newRow("no thumbnail") << QString() << true;
        QTest::newRow("a thumbnail") << QStringLiteral("https://lirafon.ir/t.png") << false;
    }

    void termTileShowsTheBrandGradientWithoutAThumbnail()
    {
        QFETCH(QString, thumbnail);
        QFETCH(bool, gradient);
        QmlWindow window;
        QVERIFY(window.show(inWindow(QStringLiteral("TermTile { term: ({ name: 'موسیقی فیلم با نامی بلند که روی دو خط می‌شکند',"
                                                    " thumbnail: '%1' }); onTapped: root.tapped = 'tile' }")
                                         .arg(thumbnail)
                                         .toUtf8()),
                            QSize(480, 400)));
        // Gradient and thumbnail exclude each other. The choice depends on whether an address is
        // given, not on whether the picture has loaded, since nothing here waits for a download.
        QCOMPARE(window.find(QStringLiteral("termTileGradient")) != nullptr, gradient);
        QCOMPARE(window.find(QStringLiteral("termTileThumbnail")) != nullptr, !gradient);
        QVERIFY(window.find(QStringLiteral("termTileShade")));
        QQuickItem* name = window.find(QStringLiteral("termTileName"));
        QCOMPARE(name->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(name->property("maximumLineCount").toInt(), 2);
        // At the bottom, 12 inside the tile.
        QQuickItem* tile = window.find(QStringLiteral("termTile"));
        // Maps the bottom edge of the name into the tile. The default narrow tile is 84 high, so
        // the name ends at 72, however many lines it takes.
        QCOMPARE(name->mapToItem(tile, QPointF(0, name->height())).y(), tile->height() - 12);
        window.click(tile);
        QTRY_COMPARE(window.root()->property("tapped").toString(), QStringLiteral("tile"));
    }

    void sectionHeaderShowsWhatItIsGiven_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("seeAll");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing") << QString() << false << false;
        QTest::newRow("a title") << QStringLiteral("تازه‌ها") << false << true;
        // The button alone is enough to show the header. It is hidden when it has neither a title
        // nor the button.
        QTest::newRow("only View all") << QString() << true << true;
        QTest::newRow("both") << QStringLiteral("Genres") << true << true;
    }

    void sectionHeaderShowsWhatItIsGiven()
    {
        QFETCH(QString, title);
        QFETCH(bool, seeAll);
        QFETCH(bool, shown);
        QmlWindow window;
        QVERIFY(window.show(inWindow(QStringLiteral("property int seeAlls: 0\nSectionHeader { width: parent.width; title: '%1';"
                                                    " showSeeAll: %2; onSeeAll: root.seeAlls++ }")
                                         .arg(title, seeAll ? "true" : "false")
                                         .toUtf8()),
                            QSize(800, 400)));
        // The header is hidden in the first case, so it is looked up with false.
        QQuickItem* header = window.find(QStringLiteral("sectionHeader"), false);
        QCOMPARE(header->isVisible(), shown);
        QQuickItem* button = window.find(QStringLiteral("sectionHeaderSeeAll"));
        QCOMPARE(button != nullptr, seeAll);
        if (!shown) {
            // A hidden header must give up its height as well, or an empty section would leave a
            // gap. There is nothing further to measure then.
            QCOMPARE(header->implicitHeight(), 0.0);
            return;
        }
        QQuickItem* titleText = window.find(QStringLiteral("sectionHeaderTitle"));
        // The taller of the title and the button sets the row's height, with 20 and 12 around it.
        // A title of 24 beside a button of 32 would give 64.
        const double content = seeAll ? std::max(titleText->height(), button->height()) : titleText->height();
        QCOMPARE(header->implicitHeight(), 20 + content + 12);
        QCOMPARE(titleText->property("text").toString(), title);
        if (seeAll) {
            // The label is checked against the shared text first and the shared text against its
            // wording after, so a failure tells a wrong binding from a changed text.
            QCOMPARE(window.find(QStringLiteral("sectionHeaderSeeAllLabel"))->property("text").toString(),
                     window.root()->property("viewAll").toString());
            QCOMPARE(window.root()->property("viewAll").toString(), QStringLiteral("View all"));
            window.click(button);
            QTRY_COMPARE(window.root()->property("seeAlls").toInt(), 1);
        }
    }

    void sectionHeaderReadsLeftToRightOnlyWithItsFlag_data()
    {
        QTest::addColumn<bool>("ltr");
        QTest::newRow("left to right") << true;
        QTest::newRow("the page's direction") << false;
    }

    void sectionHeaderReadsLeftToRightOnlyWithItsFlag()
    {
        QFETCH(bool, ltr);
        QmlWindow window;
        QVERIFY(window.show(inWindow(QStringLiteral("SectionHeader { width: 800; title: 'Moods'; showSeeAll: true; ltr: %1 }")
                                         .arg(ltr ? "true" : "false")
                                         .toUtf8()),
                            QSize(800, 400)));
        window.settle();
        QQuickItem* header = window.find(QStringLiteral("sectionHeader"));
        QQuickItem* title = window.find(QStringLiteral("sectionHeaderTitle"));
        QQuickItem* button = window.find(QStringLiteral("sectionHeaderSeeAll"));
        // Both edges are mapped into the header, so the check holds whatever layout items stand
        // between the header and its parts.
        const double titleLeft = leftIn(title, header);
        const double buttonLeft = leftIn(button, header);
        if (ltr) {
            QCOMPARE(titleLeft, 16.0);
            QCOMPARE(buttonLeft + button->width(), 800.0 - 16);
        } else {
            // In the page's direction the two change sides: the button starts at the left inset
            // and the title ends at 784, the right inset of a header 800 wide.
            QCOMPARE(buttonLeft, 16.0);
            QCOMPARE(titleLeft + title->width(), 800.0 - 16);
        }
        // The title's text stands at the row's start: the left, or the right in the page's direction.
        QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(ltr ? Qt::AlignLeft : Qt::AlignRight));
    }
};

LIRAFON_TEST_MAIN(TestCatalogRows)
#include "tst_catalog_rows.moc"
