// The clickable area every item of the client uses, in a real window: where the views around a
// focused item scroll to show it (as a table), rows of areas scrolling sideways inside a page
// scrolling down, both scrolled to the area that Tab reaches, a disabled area that is no stop, the
// keys that activate an area, its focus ring and its hover highlight.
#include "qml_window.h"

#include "widgets/focus_reveal.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Ten rows of ten areas, each 150 by 100, in a 400 by 300 window, every row scrolling sideways
// inside a page that scrolls down: most are out of view.
constexpr char kGrid[] = R"(
import QtQuick
import Lirafon.Widgets
Item {
    id: root
    property int tapped: -1
    Flickable {
        objectName: "rows"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: rows.height
        Column {
            id: rows
            Repeater {
                model: 10
                delegate: Flickable {
                    id: row
                    required property int index
                    width: 400
                    height: 100
                    clip: true
                    contentWidth: cells.width
                    contentHeight: height
                    Row {
                        id: cells
                        Repeater {
                            model: 10
                            delegate: Item {
                                id: cell
                                required property int index
                                objectName: "cell" + row.index + "_" + cell.index
                                width: 150
                                height: 100
                                CvTapArea {
                                    objectName: "area" + row.index + "_" + cell.index
                                    anchors.fill: parent
                                    enabled: !(row.index === 0 && cell.index === 1)
                                    onTapped: root.tapped = row.index * 10 + cell.index
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
)";

// One area inside a Loader, so that the test can remove it while it is hovered.
constexpr char kRemovable[] = R"(
import QtQuick
import Lirafon.Widgets
Item {
    id: root
    property bool made: true
    Item {
        objectName: "cell"
        width: 200
        height: 100
        Loader {
            anchors.fill: parent
            active: root.made
            sourceComponent: CvTapArea { objectName: "area"; radius: 8 }
        }
    }
}
)";

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

class TestTapArea : public QObject {
    Q_OBJECT

private slots:
    void revealingPositionMovesAsLittleAsShowsTheSpan_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<qreal>("target");
        // A view 300 long over content from 0 to 1000.
        QTest::newRow("already in view") << 100.0 << 150.0 << 250.0 << 100.0;
        QTest::newRow("below: its end at the view's end") << 0.0 << 400.0 << 500.0 << 200.0;
        QTest::newRow("above: its start at the view's start") << 500.0 << 200.0 << 300.0 << 200.0;
        QTest::newRow("partly above") << 500.0 << 450.0 << 550.0 << 450.0;
        QTest::newRow("longer than the view: its start") << 0.0 << 400.0 << 900.0 << 400.0;
        QTest::newRow("not past the content's end") << 0.0 << 950.0 << 1100.0 << 700.0;
        QTest::newRow("not before the content's start") << 300.0 << -50.0 << 50.0 << 0.0;
    }

    void revealingPositionMovesAsLittleAsShowsTheSpan()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(qreal, target);
        QCOMPARE(revealingPosition(position, 300, start, end, 0, 700), target);
    }

    // Tab from the first row's start passes the disabled area, runs to the first row's end and on
    // into the second row; both views around the stop scroll it into view.
    void tabScrollsEveryListAroundTheStopIntoView()
    {
        QmlWindow window;
        QVERIFY(window.show(kGrid, QSize(400, 300)));
        QQuickItem* first = window.find(QStringLiteral("area0_0"));
        first->forceActiveFocus(Qt::TabFocusReason);
        window.key(Qt::Key_Tab);
        QCOMPARE(window.view().activeFocusItem()->objectName(), QStringLiteral("area0_2"));
        for (int press = 0; press < 12; ++press)
            window.key(Qt::Key_Tab);
        QQuickItem* focused = window.view().activeFocusItem();
        QCOMPARE(focused->objectName(), QStringLiteral("area1_4"));
        window.settle();
        const QRectF shown = sceneRect(focused);
        QVERIFY2(QRectF(0, 0, 400, 300).contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(shown.x())
                                                                       .arg(shown.y())
                                                                       .arg(shown.width())
                                                                       .arg(shown.height())));
    }

    void enterReturnAndSpaceActivateAnArea_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("activates");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }

    void enterReturnAndSpaceActivateAnArea()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, activates);
        QmlWindow window;
        QVERIFY(window.show(kGrid, QSize(400, 300)));
        window.find(QStringLiteral("area0_2"))->forceActiveFocus(Qt::TabFocusReason);
        window.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.root()->property("tapped").toInt(), activates ? 2 : -1);
    }

    // The ring and the highlight are made only while they show: a clear area holds neither.
    void aFocusedAreaShowsItsRingAndAHoveredOneItsHighlight()
    {
        QmlWindow window;
        QVERIFY(window.show(kGrid, QSize(400, 300)));
        QQuickItem* cell = window.find(QStringLiteral("cell0_0"));
        const auto shown = [cell](const char* name) -> QQuickItem* {
            QQuickItem* item = QmlWindow::find(cell, QString::fromLatin1(name), false);
            return item && item->isVisible() ? item : nullptr;
        };
        // The pointer away from the cell, wherever it was left.
        QTest::mouseMove(&window.view(), QPoint(300, 250));
        QTRY_VERIFY(!shown("cvTapHighlight"));
        QVERIFY(!shown("cvFocusRing"));
        window.find(QStringLiteral("area0_0"))->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem* ring = shown("cvFocusRing");
        QVERIFY(ring);
        QCOMPARE(sceneRect(ring), sceneRect(cell));
        // Focused but not hovered: the ring without the veil.
        QVERIFY(!shown("cvTapHighlight"));
        QTest::mouseMove(&window.view(), sceneRect(cell).center().toPoint());
        QTRY_VERIFY(shown("cvTapHighlight"));
        QCOMPARE(shown("cvTapHighlight")->opacity(), 0.06);
        QCOMPARE(sceneRect(shown("cvTapHighlight")), sceneRect(cell));
        // Neither focused nor hovered: nothing is left over the cell.
        window.find(QStringLiteral("area0_1"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::mouseMove(&window.view(), QPoint(300, 250));
        QTRY_VERIFY(!QmlWindow::find(cell, QStringLiteral("cvTapHighlight"), false));
        QVERIFY(!QmlWindow::find(cell, QStringLiteral("cvFocusRing"), false));
    }

    // The highlight is made at the first hover, over the area's item, and goes with the area: an
    // area removed while hovered leaves no veil behind, and no binding of it fails on the way.
    void aHoveredAreaRemovedTakesItsHighlightWithIt()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QmlWindow window;
        QVERIFY(window.show(kRemovable, QSize(300, 200)));
        QQuickItem* cell = window.find(QStringLiteral("cell"));
        QTest::mouseMove(&window.view(), QPoint(250, 150));
        QTRY_VERIFY(!QmlWindow::find(cell, QStringLiteral("cvTapHighlight"), false));
        QTest::mouseMove(&window.view(), QPoint(100, 50));
        QQuickItem* highlight = nullptr;
        QTRY_VERIFY((highlight = QmlWindow::find(cell, QStringLiteral("cvTapHighlight"))));
        QCOMPARE(highlight->opacity(), 0.06);
        QCOMPARE(highlight->property("radius").toReal(), 8.0);
        QCOMPARE(sceneRect(highlight), sceneRect(cell));
        window.root()->setProperty("made", false);
        QTRY_VERIFY(!QmlWindow::find(cell, QStringLiteral("cvTapHighlight"), false));
        QVERIFY(!window.find(QStringLiteral("area"), false));
    }
};

LIRAFON_TEST_MAIN(TestTapArea)
#include "tst_tap_area.moc"
