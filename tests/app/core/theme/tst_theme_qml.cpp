// The theme as QML screens read it: palette tokens, the type scale, component sizes and the brand
// gradient, following the theme the root view puts in effect.
#include "test_environment.h"

#include "qml_engine.h"
#include "core/theme/cv_theme_context.h"
#include "core/theme/fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QQuickItem>
#include <QTextLayout>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

using namespace lirafon;

// Each test gets its own engine, view and window, but the theme context is one instance for the
// whole process, so init() has to put it back to a known theme.
class ThemeQmlTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration, so the view goes first and the engine
    // last, the same order cleanup() uses.
    std::unique_ptr<test::QmlHarness> m_qml;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_view;

    // Null when the root object of the QML file is not a visual item.
    QQuickItem* view() const { return qobject_cast<QQuickItem*>(m_view.get()); }

private slots:
    // Application fonts are registered for the whole process, so once is enough, but it must come
    // before the first view asks for a bundled family.
    void initTestCase() { loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR)); }

    void init()
    {
        // Set before the view is created, because an earlier test may have left a light theme or
        // one without a palette in the shared context.
        CvThemeContext::instance().setTheme(AppTheme::build(CvPalette::builtInDark()));
        m_qml = std::make_unique<test::QmlHarness>();
        m_view = m_qml->createFile(QFINDTESTDATA("ThemedView.qml"));
        QVERIFY(m_view);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(200, 100);
        // An object created from QML has no place in a scene until it gets a visual parent. This
        // does not hand over ownership; m_view keeps it.
        view()->setParentItem(m_window->contentItem());
        m_window->show();
        // The gradient test grabs rendered pixels, so the window must be on screen before a test
        // starts.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The view leaves before the window that shows it, and the engine outlives the objects
        // created with it.
        m_view.reset();
        m_window.reset();
        m_qml.reset();
    }

    void readsTheThemeInEffect()
    {
        QCOMPARE(m_view->property("background").value<QColor>(), CvPalette::builtInDark().background);
        // Compared with a literal, not with the palette's own member, so a changed built-in accent
        // is noticed here.
        QCOMPARE(m_view->property("accent").value<QColor>().rgba(), 0xFFEE2193u);
        QVERIFY(m_view->property("dark").toBool());
        QCOMPARE(m_view->property("bodySize").toInt(), 14);
        QCOMPARE(m_view->property("bodyFamily").toString(), QStringLiteral("Vazirmatn"));
        QCOMPARE(m_view->property("bodyLineHeight").toReal(), 1.6);
        QCOMPARE(m_view->property("onSecondary").value<QColor>().rgba(), 0xFF06251Cu);
        QCOMPARE(m_view->property("buttonHeight").toReal(), 52.0);
        // Looks up a real text item by its object name, to show that the type scale and text
        // colour reach an item's font and not just the root's properties.
        auto* body = m_view->findChild<QQuickItem*>(QStringLiteral("body"));
        QVERIFY(body);
        QCOMPARE(body->property("font").value<QFont>().pixelSize(), 14);
        QCOMPARE(body->property("color").value<QColor>(), CvPalette::builtInDark().text);
    }

    void followsAChangeOfTheme()
    {
        // Only cl_6 is given, so the accent comes from the map and the rest, such as the
        // background checked below, from the built-in light palette.
        const CvPalette light = CvPalette::fromConfig(QMap<QString, QString>{{QStringLiteral("cl_6"), QStringLiteral("#D93650")}}, false);
        QSignalSpy changed(&CvThemeContext::instance(), &CvThemeContext::themeChanged);
        CvThemeContext::instance().setTheme(AppTheme::build(light));
        // The view is compared right after the signal with no event loop in between, so its
        // bindings must follow themeChanged directly.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_view->property("accent").value<QColor>().rgba(), 0xFFD93650u);
        QCOMPARE(m_view->property("background").value<QColor>(), CvPalette::builtInLight().background);
        QVERIFY(!m_view->property("dark").toBool());
        QCOMPARE(m_view->property("onSecondary").value<QColor>(), QColor(Qt::white));

        // The same theme again changes nothing.
        CvThemeContext::instance().setTheme(AppTheme::build(light));
        // build() was called a second time, so the context has to compare themes by their values
        // for the count to stay at one.
        QCOMPARE(changed.size(), 1);
    }

    void themeWithoutPaletteGivesTheBuiltInDarkOne()
    {
        AppTheme bare = AppTheme::build(CvPalette::builtInLight());
        // Takes the palette out of a light theme. Getting the dark palette back shows that the
        // fallback is fixed and does not follow what the theme was built from.
        bare.extension.reset();
        CvThemeContext::instance().setTheme(bare);
        QCOMPARE(m_view->property("background").value<QColor>(), CvPalette::builtInDark().background);
        QVERIFY(m_view->property("dark").toBool());
    }

    void brandGradientRunsBetweenPhysicalCorners()
    {
        const CvPalette& palette = CvPalette::builtInDark();
        const QImage frame = m_window->grabWindow();
        QVERIFY(!frame.isNull());
        // Allows a difference below 24 of 255 in each channel, since the sampled pixels lie a
        // little way along the gradient and not exactly at its ends.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
                   std::abs(a.blue() - b.blue()) < 24;
        };
        const QColor topLeft = frame.pixelColor(1, 1);
        // Measured from the grabbed image, whose size is in device pixels: 200 by 100 gives the
        // point (198, 98) at a scale of one, and a larger one on a dense screen.
        const QColor bottomRight = frame.pixelColor(frame.width() - 2, frame.height() - 2);
        // Accent at the top left and secondary at the bottom right. A gradient mirrored with the
        // layout direction would swap the sides and fail here.
        QVERIFY2(near(topLeft, palette.accent), qPrintable(topLeft.name()));
        QVERIFY2(near(bottomRight, palette.secondary), qPrintable(bottomRight.name()));
    }
    // The icon and Latin fonts ship as WOFF and are unpacked at build time: each unpacked file
    // must give its family, and an icon's name must still shape into its one glyph.
    void bundledFontsKeepTheirFamiliesAndIconLigatures_data()
    {
        // Poppins appears with two weights because regular and bold share one family name; the
        // weight decides which style is looked up.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::newRow("text") << "Vazirmatn" << int(QFont::Bold);
        QTest::newRow("latin regular") << "Poppins" << int(QFont::Normal);
        QTest::newRow("latin bold") << "Poppins" << int(QFont::Bold);
        QTest::newRow("icons") << "Material Icons Outlined" << int(QFont::Normal);
        QTest::newRow("selected icons") << "Material Icons Round" << int(QFont::Normal);
    }
    void bundledFontsKeepTheirFamiliesAndIconLigatures()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QVERIFY(QFontDatabase::families().contains(family));
        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        // The style name is derived from the requested weight, so this asks about the particular
        // style and not just the family.
        QVERIFY(QFontDatabase::isSmoothlyScalable(family, QFontDatabase::styleString(font)));
        QTextLayout layout(QStringLiteral("home"), font);
        // glyphRuns() has nothing to return until a line has been created between beginLayout()
        // and endLayout().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // One run means that one font supplied the whole word. Had some letters come from a
        // fallback font, there would be further runs, and a complete fallback shows in the family
        // name below.
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().rawFont().familyName(), family);
        // An icon font turns the name into one glyph; a text font sets four letters.
        QCOMPARE(runs.first().glyphIndexes().size(), family.startsWith(QStringLiteral("Material")) ? 1 : 4);
    }
};

LIRAFON_TEST_MAIN(ThemeQmlTest)
#include "tst_theme_qml.moc"
