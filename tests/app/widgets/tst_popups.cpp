// The bottom sheet and the dialog in a real window: they open in the window's overlay, size
// themselves by their content within the window, and are gone once closed.
#include "qml_window.h"

#include <QPointer>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A window whose `open(tall)` makes a sheet or a dialog holding one box 200 or 2000 high.
QByteArray openerWindow(const QByteArray& popup)
{
    // `popup` is pasted in as a bare type name before the opening brace, so it must be a type the
    // imports provide. The height goes in as an initial property, so the box has it before open()
    // runs, and the popup is returned for the test to inspect.
    return "import QtQuick\nimport Lirafon.Widgets\nItem {\n"
           " id: root\n"
           " function open(tall) { const p = popupComponent.createObject(root, {boxHeight: tall ? 2000 : 200}); p.open(); return p }\n"
           " Component { id: popupComponent\n  "
           + popup
           + " {\n   property real boxHeight\n   Rectangle { objectName: \"box\"; width: 100; height: boxHeight }\n  }\n }\n}\n";
}

// Popups open in the window's overlay and not under the root item, so the search starts at the
// view's content item, which holds both.
QQuickItem* popupItem(QmlWindow& window, const char* name)
{
    return QmlWindow::find(window.view().contentItem(), QString::fromLatin1(name));
}

} // namespace

class TestPopups : public QObject {
    Q_OBJECT

private slots:
    void aSheetTakesTheHeightItNeedsUpToNineTenths_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<qreal>("expectedWidth");
        // Qt Test checks the type of each value against its column, so the sizes in the rows are
        // written as 640.0 and not 640.
        QTest::addColumn<qreal>("expectedHeight");
        // The content plus the 20-pixel handle row; a tall content stops at 0.9 × 800.
        QTest::newRow("narrow, short") << 480 << false << 480.0 << 220.0;
        QTest::newRow("wide, short: 640 wide, centred") << 1440 << false << 640.0 << 220.0;
        // 2000 + 20 = 2020 is more than 0.9 × 800 = 720, so the sheet stops at 720 and its top
        // sits at y = 80.
        QTest::newRow("narrow, tall: scrolls") << 480 << true << 480.0 << 720.0;
    }
    void aSheetTakesTheHeightItNeedsUpToNineTenths()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, tall);
        QFETCH(qreal, expectedWidth);
        QFETCH(qreal, expectedHeight);
        QmlWindow window;
        QVERIFY(window.show(openerWindow("CvBottomSheet"), QSize(windowWidth, 800)));
        QVariant popup;
        // An untyped QML function takes and returns QVariant, so both macros must name that type
        // for the call to be matched.
        QMetaObject::invokeMethod(window.root(), "open", Q_RETURN_ARG(QVariant, popup), Q_ARG(QVariant, tall));
        QTRY_VERIFY(popupItem(window, "cvBottomSheetHandle"));
        auto* sheet = popup.value<QObject*>();
        // Polled because y may still change while the sheet opens; a sheet 220 high ends at 800 -
        // 220 = 580. The other values are compared once after it.
        QTRY_COMPARE(sheet->property("y").toReal(), 800 - expectedHeight);
        QCOMPARE(sheet->property("width").toReal(), expectedWidth);
        QCOMPARE(sheet->property("height").toReal(), expectedHeight);
        QCOMPARE(sheet->property("x").toReal(), (windowWidth - expectedWidth) / 2);
    }

    void escapeClosesASheetAndItIsGone()
    {
        QmlWindow window;
        QVERIFY(window.show(openerWindow("CvBottomSheet"), QSize(480, 800)));
        QVariant popup;
        QMetaObject::invokeMethod(window.root(), "open", Q_RETURN_ARG(QVariant, popup), Q_ARG(QVariant, false));
        // The QPointer turns null when the sheet is destroyed, so the wait after the key proves
        // deletion and not just hiding.
        const QPointer<QObject> sheet = popup.value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        window.key(Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        QVERIFY(!popupItem(window, "box"));
    }

    void aDialogIsCentredAndAtMostItsWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("expectedWidth");
        QTest::newRow("wide window: 520") << 1440 << 520.0;
        // 480 - 432 = 48, which leaves 24 on each side.
        QTest::newRow("narrow window: a margin each side") << 480 << 432.0;
    }
    void aDialogIsCentredAndAtMostItsWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, expectedWidth);
        QmlWindow window;
        QVERIFY(window.show(openerWindow("CvDialog"), QSize(windowWidth, 800)));
        QVariant popup;
        QMetaObject::invokeMethod(window.root(), "open", Q_RETURN_ARG(QVariant, popup), Q_ARG(QVariant, false));
        auto* dialog = popup.value<QObject*>();
        // `opened` is true only once the enter transition has ended, so the geometry is read at
        // rest.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("width").toReal(), expectedWidth);
        QCOMPARE(dialog->property("height").toReal(), 200.0);
        QCOMPARE(dialog->property("x").toReal(), (windowWidth - expectedWidth) / 2);
        // The dialog is as high as its box, so its top is at (800 - 200) / 2 = 300.
        QCOMPARE(dialog->property("y").toReal(), 300.0);
    }
};

LIRAFON_TEST_MAIN(TestPopups)
#include "tst_popups.moc"
