// The reel tile in a real window, fed real Release records: its views line, the poster's 9:16
// shape in a grid cell and in the home page's 218 px row, the placeholder of a reel without a
// poster, and the tap that opens the reel.
#include "../qml_window.h"

#include "data/models/release.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Each test builds a fresh window at /home, loads this scene and hands one Release to the root's
// reel property, which both tiles bind to. The two tiles are sized from opposite sides: cellTile
// is given a width and has to find its own height, while rowTile is given the list's height and
// takes its width from the tile's aspect. The tests find items by objectName and compare their
// texts, their sizes and the router's location.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon
import Lirafon.Core
import Lirafon.Widgets
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    property var reel
    // A grid cell gives the tile its width.
    ReelTile { objectName: "cellTile"; width: 150; reel: parent.reel }
    // The home page's row gives it its height.
    ListView {
        y: 300
        width: parent.width
        height: 218
        orientation: ListView.Horizontal
        model: 1
        delegate: ReelTile {
            objectName: "rowTile"
            height: ListView.view.height
            width: height * aspect
            reel: ListView.view.parent.reel
        }
    }
}
)";

// Leaving out the poster gives a Release with an empty one, which is what brings up the
// placeholder.
Release reel(qint64 id, qint64 views, const QString& poster = {})
{
    Release made;
    made.id = id;
    made.title = QStringLiteral("ریلز کوتاه با عنوانی که شاید در دو خط جا بگیرد");
    made.views = views;
    made.poster = poster;
    return made;
}

} // namespace

class TestReelTile : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }

    void show(const Release& shown)
    {
        m_window = std::make_unique<QmlWindow>(std::vector<Override>{routerWithoutRedirect()});
        m_window->container().read(routerProvider)->go(QStringLiteral("/home"));
        QVERIFY(m_window->show(kWindowQml, QSize(480, 600)));
        // The root exists only once the scene is loaded, so the reel is set after show(); settle()
        // then lets the bindings take it up.
        m_window->root()->setProperty("reel", QVariant::fromValue(shown));
        m_window->settle();
    }

    QString shownText(const QString& name)
    {
        QQuickItem* item = window().find(name);
        // An item that is not found reads as an empty text, so a views line that is left out and a
        // blank one compare alike.
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void cleanup() { m_window.reset(); }

    void viewsLineOnlyAboveZero_data()
    {
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("line");
        QTest::newRow("no views") << qint64(0) << QString();
        QTest::newRow("one view") << qint64(1) << QStringLiteral("1 بازدید");
        QTest::newRow("ASCII digits") << qint64(12'345) << QStringLiteral("12345 بازدید");
    }

    void viewsLineOnlyAboveZero()
    {
        QFETCH(qint64, views);
        QFETCH(QString, line);
        show(reel(7, views));
        // The title shows that the tile was found and filled, so an empty views line cannot come
        // from a missing tile.
        QCOMPARE(shownText(QStringLiteral("reelTileTitle")), reel(7, views).title);
        QCOMPARE(shownText(QStringLiteral("reelTileViews")), line);
    }

    void posterKeepsNineBySixteen()
    {
        show(reel(7, 3, QStringLiteral("https://lirafon.ir/media/reels/7.jpg")));
        QQuickItem* cell = window().find(QStringLiteral("cellTile"));
        // 9:16 is 0.5625, so a width of 150 asks for a height of about 266.7, and the row's height
        // of 218 for a width of 122.625.
        QCOMPARE(cell->size(), QSizeF(150, 150 / 0.5625));
        QQuickItem* row = window().find(QStringLiteral("rowTile"));
        QCOMPARE(row->size(), QSizeF(218 * 0.5625, 218));
        for (QQuickItem* tile : {cell, row}) {
            // Both tiles hold an item of this name, so the search starts from the tile and not
            // from the window.
            QQuickItem* poster = QmlWindow::find(tile, QStringLiteral("reelTilePoster"));
            QCOMPARE(poster->size(), tile->size());
            QCOMPARE(poster->property("radius").toDouble(), 10.0);
        }
    }

    void reelWithoutPosterShowsThePlaceholder()
    {
        show(reel(7, 0));
        QQuickItem* poster = QmlWindow::find(window().find(QStringLiteral("cellTile")), QStringLiteral("reelTilePoster"));
        QCOMPARE(poster->property("kind").toString(), QStringLiteral("placeholder"));
        QQuickItem* placeholder = QmlWindow::find(poster, QStringLiteral("imagePlaceholder"));
        QVERIFY(placeholder);
        QCOMPARE(placeholder->property("icon").toString(), QStringLiteral("play_circle"));
    }

    void tapOpensTheReel()
    {
        show(reel(41, 5));
        const auto router = window().container().read(routerProvider);
        window().click(window().find(QStringLiteral("rowTile")));
        QCOMPARE(router->location(), QStringLiteral("/reels/41"));
        // The reel is pushed over /home, so going back leads there again.
        QCOMPARE(router->stack().size(), 2);
    }
};

LIRAFON_TEST_MAIN(TestReelTile)
#include "tst_reel_tile.moc"
