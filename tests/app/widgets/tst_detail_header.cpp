// The detail pages' header: its collapse as tables (the expanded height, the bar's height while
// scrolled or pulled, the collapse fraction, the small title's opacity, the blurred background and
// its fallback without a cover), then in a real window below and on the desktop shell, and the
// music-video card with and without a subtitle.
#include "qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "widgets/detail/detail_header_metrics.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The header sits inside the Flickable that it also follows. The 2000 pixel filler leaves room to
// scroll far past the collapse: with a header of 358 in a view of 860 the end is at 1498. The
// aliases let tests change the description and cover from the root, and the card stays outside the
// scrolling part and counts its taps.
constexpr char kPage[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Rectangle {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    color: CvThemeContext.palette.background
    property alias description: header.description
    property alias cover: header.cover
    Flickable {
        id: scroll
        objectName: "scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        Column {
            id: column
            width: scroll.width
            DetailHeader {
                id: header
                width: parent.width
                flickable: scroll
                label: "پلی‌لیست رسمی"
                title: "شب‌های آرام"
                subtitle: "مهسا"
                facts: ["12 ترک", "اردیبهشت ۱۴۰۳"]
            }
            Rectangle { width: parent.width; height: 2000; color: "transparent" }
        }
    }
    InfoCard {
        objectName: "card"
        anchors.bottom: parent.bottom
        width: 300
        title: "موزیک ویدیو"
        property int taps: 0
        onTapped: taps += 1
    }
}
)";

} // namespace

// The first tests call the metrics functions directly and need no window. The later ones load the
// page through open() and check that the items on screen follow the same numbers.
class TestDetailHeader : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServiceProcess> m_service;
    // Must outlive the window, hence its place before it; cleanup() keeps to the same order.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    QQuickItem* find(const QString& name, bool shownOnly = true) { return window().find(name, shownOnly); }
    // Description and cover are set after the page is shown, so the header has to react to a
    // change and not just start with the right values. settle() lets the layout follow before a
    // test reads sizes.
    void open(int width, const QString& description, const QString& cover = {})
    {
        m_services = startClientServices();
        m_window = std::make_unique<QmlWindow>(m_services->overrides());
        QVERIFY(window().show(kPage, {width, 860}));
        window().root()->setProperty("description", description);
        window().root()->setProperty("cover", cover);
        window().settle();
    }
    // Writes contentY directly, which Flickable does not hold to its bounds, so a negative value
    // can stand for a page pulled down past its top.
    void scrollTo(qreal y)
    {
        find(QStringLiteral("scroll"))->setProperty("contentY", y);
        window().settle();
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup()
    {
        m_window.reset();
        m_services.reset();
    }

    // A description adds 48 pixels to the expanded header, from 358 to 406.
    void expandedHeightByDescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("height");
        QTest::newRow("no description") << QString() << 358.0;
        QTest::newRow("a description") << QStringLiteral("فهرستی آرام") << 406.0;
    }
    void expandedHeightByDescription()
    {
        QFETCH(QString, description);
        QFETCH(double, height);
        QCOMPARE(DetailHeaderMetrics::expandedHeight(description), height);
    }

    // Each row gives the input and all three results. The bar loses a pixel per pixel scrolled
    // until 56 plus the top inset is left, and the fraction is the part of that way already
    // covered.
    void collapseAndTitleOpacity_data()
    {
        QTest::addColumn<double>("expanded");
        QTest::addColumn<double>("topInset");
        QTest::addColumn<double>("scrolled");
        QTest::addColumn<double>("barHeight");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("opacity");
        // 358 collapses over 302 pixels, 406 over 350.
        QTest::newRow("358 expanded") << 358.0 << 0.0 << 0.0 << 358.0 << 0.0 << 0.0;
        // Pulling makes the bar taller, 358 + 40 = 398, but the fraction stops at 0 and does not
        // turn negative.
        QTest::newRow("358 pulled past the top") << 358.0 << 0.0 << -40.0 << 398.0 << 0.0 << 0.0;
        QTest::newRow("358 half collapsed") << 358.0 << 0.0 << 151.0 << 207.0 << 0.5 << 0.0;
        QTest::newRow("358 three quarters") << 358.0 << 0.0 << 226.5 << 131.5 << 0.75 << 0.0;
        // The title appears only in the last quarter of the collapse: 264.25 of 302 pixels is
        // 0.875, half way from 0.75 to 1, so its opacity is 0.5.
        QTest::newRow("358 seven eighths") << 358.0 << 0.0 << 264.25 << 93.75 << 0.875 << 0.5;
        QTest::newRow("358 at its toolbar") << 358.0 << 0.0 << 302.0 << 56.0 << 1.0 << 1.0;
        // Past the toolbar height the scroll position no longer matters; height and fraction stay
        // at their ends.
        QTest::newRow("358 scrolled further") << 358.0 << 0.0 << 900.0 << 56.0 << 1.0 << 1.0;
        QTest::newRow("406 three quarters") << 406.0 << 0.0 << 262.5 << 143.5 << 0.75 << 0.0;
        QTest::newRow("406 at its toolbar") << 406.0 << 0.0 << 350.0 << 56.0 << 1.0 << 1.0;
        // The inset is added to the smallest height, 56 + 24 = 80, and the fraction must reach 1
        // there and not at 56.
        QTest::newRow("406 under a top inset, at its toolbar") << 406.0 << 24.0 << 400.0 << 80.0 << 1.0 << 1.0;
    }
    void collapseAndTitleOpacity()
    {
        QFETCH(double, expanded);
        QFETCH(double, topInset);
        QFETCH(double, scrolled);
        QFETCH(double, barHeight);
        QFETCH(double, fraction);
        QFETCH(double, opacity);
        // The results are chained: the computed height goes into the fraction, and the fraction
        // into the opacity, so one row checks that the three functions fit together.
        const double height = DetailHeaderMetrics::barHeight(expanded, topInset, scrolled);
        QCOMPARE(height, barHeight);
        const double t = DetailHeaderMetrics::collapseFraction(expanded, topInset, height);
        QCOMPARE(t, fraction);
        QCOMPARE(DetailHeaderMetrics::titleOpacity(t), opacity);
    }

    // The number in the source is the blur's sigma, 38 for the bar and 48 for the hero. The
    // cover's address is percent-encoded, slashes included, so it stays one segment after the
    // sigma. Without a cover the source is empty in both cases.
    void blurredBackgroundOnlyWithACover_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("hero");
        QTest::addColumn<QString>("source");
        QTest::newRow("no cover") << QString() << false << QString();
        QTest::newRow("no cover on the hero") << QString() << true << QString();
        QTest::newRow("a cover") << QStringLiteral("http://127.0.0.1/a.png") << false
                                 << QStringLiteral("image://blurred/38/http%3A%2F%2F127.0.0.1%2Fa.png");
        QTest::newRow("a cover on the hero") << QStringLiteral("http://127.0.0.1/a.png") << true
                                             << QStringLiteral("image://blurred/48/http%3A%2F%2F127.0.0.1%2Fa.png");
    }
    void blurredBackgroundOnlyWithACover()
    {
        QFETCH(QString, cover);
        QFETCH(bool, hero);
        QFETCH(QString, source);
        QCOMPARE(DetailHeaderMetrics::background(cover, hero).toString(), source);
    }

    void theNarrowBarCollapsesAsThePageScrolls_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("expanded");
        QTest::newRow("358") << QString() << 358.0;
        QTest::newRow("406") << QStringLiteral("فهرستی آرام برای شب") << 406.0;
    }
    // Takes one window through rest, collapse, further scrolling and a pull. The bar and title
    // pointers are taken once, so the same items must serve all four states.
    void theNarrowBarCollapsesAsThePageScrolls()
    {
        QFETCH(QString, description);
        QFETCH(double, expanded);
        open(480, description);
        QCOMPARE(find(QStringLiteral("detailHeader"))->height(), expanded);
        QQuickItem* bar = find(QStringLiteral("detailHeaderBar"));
        QQuickItem* title = find(QStringLiteral("detailHeaderCollapsedTitle"));
        QCOMPARE(bar->height(), expanded);
        QCOMPARE(title->opacity(), 0.0);
        // The description's item is there only when there is a text to show.
        QCOMPARE(find(QStringLiteral("detailHeaderDescription")) != nullptr, !description.isEmpty());
        // The label is the desktop's only.
        QVERIFY(!find(QStringLiteral("postDesktopHeroLabel")));

        // The exact end of the collapse: 302 pixels for a header of 358 and 350 for one of 406.
        scrollTo(expanded - 56);
        QCOMPARE(bar->height(), 56.0);
        QCOMPARE(title->opacity(), 1.0);
        // Pinned: the bar stays at the top of the view.
        QCOMPARE(bar->mapToScene({0, 0}).y(), 0.0);
        // The header itself has scrolled well out of view by now, so the bar stays on screen only
        // if it moves against the scrolling.
        scrollTo(expanded + 400);
        QCOMPARE(bar->mapToScene({0, 0}).y(), 0.0);
        QCOMPARE(bar->height(), 56.0);

        scrollTo(-40);
        // The bar grows by the 40 pixels pulled, to 398 or 446, with its top still at 0, so no gap
        // opens above it.
        QCOMPARE(bar->height(), expanded + 40);
        QCOMPARE(bar->mapToScene({0, 0}).y(), 0.0);
        QCOMPARE(title->opacity(), 0.0);
    }

    void withoutACoverOnlyTheGradientAndThePlaceholder_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("background");
        QTest::newRow("narrow") << 480 << QStringLiteral("detailHeaderBackground");
        QTest::newRow("desktop") << 1440 << QStringLiteral("postDesktopHeroBackground");
    }
    // The blurred background has another item name in each layout, so the row supplies it; the
    // cover's placeholder is the same item name in both.
    void withoutACoverOnlyTheGradientAndThePlaceholder()
    {
        QFETCH(int, width);
        QFETCH(QString, background);
        open(width, QString());
        QVERIFY(!find(background));
        QCOMPARE(find(QStringLiteral("detailCoverImage"))->property("kind").toString(), QStringLiteral("placeholder"));
    }

    // At 1440 the hero replaces the bar: its height is a fixed 420 even with a description, and
    // the narrow layout's bar must not be shown.
    void theDesktopShellShowsTheHero()
    {
        open(1440, QStringLiteral("فهرستی آرام"));
        QQuickItem* hero = find(QStringLiteral("postDesktopHero"));
        QVERIFY(hero);
        QVERIFY(!find(QStringLiteral("detailHeaderBar")));
        QCOMPARE(find(QStringLiteral("detailHeader"))->height(), 420.0);
        // The description comes first, then the page's facts in their order, joined by bullets
        // into one text.
        QCOMPARE(find(QStringLiteral("postDesktopHeroFacts"))->property("text").toString(),
                 QStringLiteral("فهرستی آرام • 12 ترک • اردیبهشت ۱۴۰۳"));
        QCOMPARE(find(QStringLiteral("postDesktopHeroLabel"))->property("text").toString(), QStringLiteral("پلی‌لیست رسمی"));
        QCOMPARE(find(QStringLiteral("postDesktopHeroTitle"))->property("text").toString(), QStringLiteral("شب‌های آرام"));
        // The cover stands at the start, the right in this layout, 40 from the edge.
        QQuickItem* cover = coverOf(hero);
        QCOMPARE(cover->width(), 248.0);
        // Mapping the point at the cover's full width gives its right edge, 1400; with a width of
        // 248 its left edge is at 1152.
        QCOMPARE(cover->mapToScene({cover->width(), 0}).x(), 1440.0 - 40);
    }

    void theVideoCardShowsItsSubtitleOnlyWhenGiven()
    {
        open(480, QString());
        QQuickItem* card = find(QStringLiteral("card"));
        // Searched within the card only, so a subtitle elsewhere on the page cannot be taken for
        // it.
        QVERIFY(!QmlWindow::find(card, QStringLiteral("infoCardSubtitle")));
        card->setProperty("subtitle", QStringLiteral("720p · 480p"));
        window().settle();
        QQuickItem* subtitle = QmlWindow::find(card, QStringLiteral("infoCardSubtitle"));
        QCOMPARE(subtitle->property("text").toString(), QStringLiteral("720p · 480p"));
        // Right to left, the Latin subtitle starts under the Persian title, beside the icon.
        for (QQuickItem* line : {QmlWindow::find(card, QStringLiteral("infoCardTitle")), subtitle})
            QCOMPARE(line->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        // The tap comes after the subtitle was added, so the card must still answer in its taller
        // form, and exactly once.
        window().click(card);
        QTRY_COMPARE(card->property("taps").toInt(), 1);
    }

private:
    // Looks inside the given hero, so the cover measured is the hero's own.
    static QQuickItem* coverOf(QQuickItem* hero) { return QmlWindow::find(hero, QStringLiteral("detailCover")); }
};

LIRAFON_TEST_MAIN(TestDetailHeader)
#include "tst_detail_header.moc"
