// The visualizer style picker over a real preference file: it opens on the stored style, its
// chips change only the preview and its description, "انتخاب" stores the preview, and closing it
// any other way stores nothing. The preview's size follows the window, and it draws its style.
#include "../../widgets/qml_window.h"

#include "core/config/user_preferences.h"
#include "core/config/viz_style.h"
#include "core/storage/preference_store.h"
#include "visualizer/visualizer_view.h"

#include <QTemporaryDir>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The root item hands itself to showVizPicker, and open() below calls this function by name once
// the window is up. Mirroring is inherited by the children, so the layout runs right to left as a
// Persian interface needs.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon.Profile
Item {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    function open() { VizPicker.showVizPicker(root) }
}
)";

} // namespace

// Each case goes through open(), which fills a store, builds a window over it and waits for the
// sheet. The case then acts by clicks or keys and compares the preview, the provider and the file.
class TestVizPicker : public QObject {
    Q_OBJECT

private:
    // One folder serves all rows of the run, so the preference file in it has to be removed after
    // each row.
    QTemporaryDir m_folder;
    std::shared_ptr<PreferenceStore> m_preferences;
    // Declared after the store and the folder, so it is destroyed before them even when a case
    // ends early.
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    // Sheets live in the window's overlay, beside the root item.
    QQuickItem* find(const QString& name, bool shownOnly = true)
    {
        return QmlWindow::find(window().view().contentItem(), name, shownOnly);
    }
    // The sheet itself, a popup rather than an item; it destroys itself once closed.
    QObject* sheet() { return window().view().contentItem()->findChild<QObject*>(QStringLiteral("vizPickerSheet")); }
    // Reads through a second store on the same file, so the answer is what reached the disk and
    // not what m_preferences may hold in memory.
    std::optional<QString> storedName() const
    {
        return PreferenceStore(m_preferences->filePath()).getString(QString::fromLatin1(preference_keys::kVizStyle));
    }

    // An empty optional leaves the key unset, which is a different case from storing the name of a
    // style. The store is filled before the window exists, so the picker finds the value on its
    // first read.
    void open(const std::optional<QString>& stored, QSize size = {480, 900})
    {
        m_preferences = std::make_shared<PreferenceStore>(m_folder.filePath(QStringLiteral("preferences.json")));
        if (stored)
            m_preferences->setString(QString::fromLatin1(preference_keys::kVizStyle), *stored);
        m_window = std::make_unique<QmlWindow>(std::vector<Override>{prefsProvider.overrideWithValue(m_preferences)});
        QVERIFY(m_window->show(kWindowQml, size));
        QMetaObject::invokeMethod(m_window->root(), "open");
        // Once it has finished rising.
        QTRY_VERIFY(sheet() && sheet()->property("opened").toBool());
        window().settle();
    }

    // With no shown view of that name the result is VizStyle::none, the same number as the style
    // without an effect.
    int previewStyle()
    {
        VisualizerView* view = qobject_cast<VisualizerView*>(find(QStringLiteral("vizPreviewView")));
        return view ? view->style() : int(VizStyle::none);
    }
    QString description() { return find(QStringLiteral("vizPickerDescription"))->property("text").toString(); }

private slots:
    void init() { QVERIFY(m_folder.isValid()); }
    void cleanup()
    {
        // The window goes first, so nothing in it is still using the preferences when the file is
        // removed. Without the removal the "nothing stored" row could open on the style of an
        // earlier row.
        m_window.reset();
        QFile::remove(m_folder.filePath(QStringLiteral("preferences.json")));
    }

    // A missing value and an unknown name fall back differently: nothing stored means none, while
    // "starfield", which names no style, becomes auroraGlow.
    void opensOnTheStoredStyle_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<int>("style");

        QTest::newRow("nothing stored") << std::optional<QString>() << int(VizStyle::none);
        QTest::newRow("ring3d") << std::optional<QString>(QStringLiteral("ring3d")) << int(VizStyle::ring3d);
        QTest::newRow("an unknown name") << std::optional<QString>(QStringLiteral("starfield")) << int(VizStyle::auroraGlow);
    }

    void opensOnTheStoredStyle()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(int, style);

        open(stored);
        QCOMPARE(find(QStringLiteral("vizPickerTitle"))->property("text").toString(), QStringLiteral("اکولایزر پلیر"));
        QCOMPARE(previewStyle(), style);
        QCOMPARE(description(), vizStyleDescription(VizStyle(style)));
        // The chips are named by the number of their style, so the expected number leads straight
        // to the chip that must be selected.
        QCOMPARE(find(QStringLiteral("vizPickerChip%1").arg(style))->property("selected").toBool(), true);
        // "بدون افکت" shows over the mock cover only for none.
        QCOMPARE(find(QStringLiteral("vizPreviewOff")) != nullptr, style == int(VizStyle::none));
    }

    // The stored column is what the file must hold after closing. Each row starts from orb3d, so
    // the dismissed row expects that name unchanged.
    void chipsPreviewOnly_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<std::optional<QString>>("stored");

        QTest::newRow("chosen") << true << std::optional<QString>(QStringLiteral("particles"));
        QTest::newRow("dismissed") << false << std::optional<QString>(QStringLiteral("orb3d"));
    }

    void chipsPreviewOnly()
    {
        QFETCH(bool, choose);
        QFETCH(std::optional<QString>, stored);

        open(QStringLiteral("orb3d"));
        // Two chips are tapped in turn, so the chosen row also shows that the last preview is
        // stored and not the first.
        window().click(find(QStringLiteral("vizPickerChip%1").arg(int(VizStyle::tunnel3d))));
        QCOMPARE(previewStyle(), int(VizStyle::tunnel3d));
        window().click(find(QStringLiteral("vizPickerChip%1").arg(int(VizStyle::particles))));
        QCOMPARE(previewStyle(), int(VizStyle::particles));
        QCOMPARE(description(), vizStyleDescription(VizStyle::particles));
        QCOMPARE(find(QStringLiteral("vizPickerChip%1").arg(int(VizStyle::orb3d)))->property("selected").toBool(), false);
        // Nothing is stored while choosing.
        QCOMPARE(storedName(), QStringLiteral("orb3d"));

        if (choose)
            window().click(find(QStringLiteral("vizPickerChoose")));
        else
            window().key(Qt::Key_Escape);
        // The sheet destroys itself after closing, so a null lookup means the closing is over and
        // the store can be read.
        QTRY_VERIFY(!sheet());
        QCOMPARE(storedName(), stored);
        // The running client must agree with the file, so a choice that was saved but not passed
        // on to the provider would fail here.
        QCOMPARE(window().container().read(vizStyleProvider), parseVizStyle(stored));
    }

    void previewSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("side");

        // Both rows fit the smaller of two limits. At 300 x 900 the width gives 300 - 32 = 268 and
        // the height 0.45 * 0.85 * 900 = 344.25, so the width decides; at 1440 the height does.
        QTest::newRow("narrow and tall: the width less 32") << QSize(300, 900) << 268.0;
        QTest::newRow("wide: 0.45 of 0.85 of the height") << QSize(1440, 900) << 0.45 * 0.85 * 900;
    }

    void previewSize()
    {
        // The fetched size hides the window() accessor inside this slot, so the body reaches the
        // items through find().
        QFETCH(QSize, window);
        QFETCH(double, side);

        open(QStringLiteral("auroraGlow"), window);
        QQuickItem* preview = this->find(QStringLiteral("vizPickerPreview"));
        QCOMPARE(preview->width(), side);
        QCOMPARE(preview->height(), side);
        VisualizerView* view = qobject_cast<VisualizerView*>(this->find(QStringLiteral("vizPreviewView")));
        // The mock cover takes 0.42 of the side, for example 268 * 0.42 = 112.56 in the narrow
        // row.
        QCOMPARE(view->coverRect().width(), side * 0.42);
        QVERIFY(view->playing());
    }

    // The preview draws its style around the mock cover (a canvas style: the software renderer
    // leaves the shader styles blank). The pictures are kept beside the test for a person to look
    // at.
    void thePreviewDrawsItsStyle_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void thePreviewDrawsItsStyle()
    {
        QFETCH(int, width);

        open(QStringLiteral("particles"), QSize(width, 900));
        auto* view = qobject_cast<VisualizerView*>(find(QStringLiteral("vizPreviewView")));
        // Waiting for the signal's clock to pass half a second gives the animated style time to
        // put something on screen before the grab.
        QTRY_VERIFY(view->vizSignal().time > 0.5);
        window().settle();
        const QImage picture = window().view().grabWindow();
        // The grabbed picture covers the whole window, so the view's and the cover's rectangles
        // are moved from item to scene coordinates before they serve as pixel positions.
        const QRectF box = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        const QRectF cover = view->mapRectToScene(view->coverRect());
        const QColor ground = find(QStringLiteral("vizPickerPreview"))->property("color").value<QColor>();
        int lit = 0;
        int around = 0;
        // Steps of two in both directions look at about a quarter of the pixels, which is plenty
        // for a share and much quicker than reading them all.
        for (int y = int(box.top()) + 1; y < int(box.bottom()); y += 2) {
            for (int x = int(box.left()) + 1; x < int(box.right()); x += 2) {
                // The cover is grown by 2 px on each side, so its own soft edge does not count as
                // drawing by the style.
                if (cover.adjusted(-2, -2, 2, 2).contains(QPointF(x, y)))
                    continue;
                ++around;
                const QColor pixel = picture.pixelColor(x, y);
                // The three channel differences are added up: 10 in each gives 30 and still counts
                // as ground, while 11, 10 and 10 give 31 and count as lit.
                if (qAbs(pixel.red() - ground.red()) + qAbs(pixel.green() - ground.green()) + qAbs(pixel.blue() - ground.blue()) > 30)
                    ++lit;
            }
        }
        // More than one sample in a hundred must be lit; with 25000 samples around the cover that
        // is at least 251.
        QVERIFY2(lit > around / 100, qPrintable(QStringLiteral("%1 of %2 lit").arg(lit).arg(around)));
        QVERIFY(picture.save(QStringLiteral("%1/viz_picker_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it, as the next line does.
LIRAFON_TEST_MAIN(TestVizPicker)
#include "tst_viz_picker.moc"
