// The home page's cards and small controls in a real window: the call-to-action banner's gradient
// through all its colours, what it draws without a call-to-action and its tap with and without a
// link; the quick-access tile's tap to its link or to the library's tab; the pager button and the
// row icon in their states.
#include "../../widgets/qml_window.h"

#include "core/router/deeplink.h"
#include "data/models/home_section.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The item becomes a child of a plain root Item, so test QML can place properties on that root
// ahead of the item and reach them through parent. Mirroring is switched on for the whole tree, so
// the widgets are laid out right to left.
QByteArray inWindow(const QByteArray& item)
{
    return "import QtQuick\nimport Lirafon\nimport Lirafon.Core\nimport Lirafon.Widgets\nimport Lirafon.Home\nItem {\n"
           " LayoutMirroring.enabled: true\n LayoutMirroring.childrenInherit: true\n"
           + item + "\n}\n";
}

HomeSection ctaSection(const QStringList& gradient, const QString& link)
{
    HomeSection section;
    section.id = QStringLiteral("cta");
    section.type = QStringLiteral("custom_html_card");
    // The values are positional: the link is third and the gradient fifth. The other strings stay
    // empty, so swapping two of them would still compile.
    section.cta = SectionCta{QString(), QString(), link, QString(), gradient};
    return section;
}

std::vector<Override> withRouter()
{
    std::vector<Override> overrides;
    overrides.push_back(routerWithoutRedirect());
    return overrides;
}

// How far apart two colours are, channel by channel.
int distance(QColor a, QColor b)
{
    // The sum runs from 0 to 765 and leaves alpha out. An even blend of red and blue, about (128,
    // 0, 128), is 128 + 255 + 128 = 511 from pure green, far beyond the 120 the banner test
    // allows.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// Qt Test finds the private slots by name and runs a slot once for each row of its _data twin.
// Because Q_OBJECT stands in a .cpp file, the .moc include at the end has to stay.
class HomeCardsTest : public QObject {
    Q_OBJECT

private slots:
    void ctaBannerRunsThroughEveryColour()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CtaBanner { objectName: 'banner'; width: 632 }"), QSize(632, 300)));
        QQuickItem* banner = window.find(QStringLiteral("banner"), false);
        // The three colours are written in three forms, six digits with the sign, six without it
        // and three with it, so the banner has to read them all to show the right pixels.
        banner->setProperty("section", QVariant::fromValue(ctaSection({"#ff0000", "00ff00", "#00f"}, QString())));
        window.settle();
        QQuickItem* background = window.find(QStringLiteral("ctaBackground"));
        QVERIFY(background);
        // The sample points below are scene coordinates used directly as pixels of this picture,
        // which holds at a device pixel ratio of 1.
        const QImage picture = window.view().grabWindow();
        const QPointF topLeft = background->mapToScene(QPointF(20, 6));
        const QPointF middle = background->mapToScene(QPointF(background->width() / 2, background->height() / 2));
        const QPointF bottomRight = background->mapToScene(QPointF(background->width() - 20, background->height() - 6));
        // The middle colour stands in the middle of the diagonal, not a blend of the two ends.
        QVERIFY2(distance(picture.pixelColor(middle.toPoint()), QColor(0, 255, 0)) < 120,
                 qPrintable(picture.pixelColor(middle.toPoint()).name()));
        // The corner samples lie 20 across and 6 down inside the background, where the gradient
        // has already moved a little off its end colour. That is why they get 160 while the middle
        // gets 120.
        QVERIFY(distance(picture.pixelColor(topLeft.toPoint()), QColor(255, 0, 0)) < 160);
        QVERIFY(distance(picture.pixelColor(bottomRight.toPoint()), QColor(0, 0, 255)) < 160);
    }

    void ctaBannerWithoutCallToActionDrawsNothing()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CtaBanner { objectName: 'banner'; width: 600 }"), QSize(600, 300)));
        QQuickItem* banner = window.find(QStringLiteral("banner"), false);
        HomeSection section = ctaSection({}, QString());
        // The title is set so that the test shows a title alone is not enough to make the banner
        // draw.
        section.title.fa = QStringLiteral("عنوان");
        section.cta.reset();
        banner->setProperty("section", QVariant::fromValue(section));
        window.settle();
        QVERIFY(!banner->isVisible());
        // Being invisible is not enough: a parent that sizes itself by implicit height would still
        // leave an empty strip.
        QCOMPARE(banner->implicitHeight(), 0.0);
    }

    void ctaBannerOpensItsLinkOnlyWithOne_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("a post") << "lirafon://post/1005";
        QTest::newRow("no link") << "";
    }

    void ctaBannerOpensItsLinkOnlyWithOne()
    {
        QFETCH(QString, link);
        QmlWindow window(withRouter());
        QVERIFY(window.show(inWindow("CtaBanner { objectName: 'banner'; width: 600 }"), QSize(600, 300)));
        const auto router = window.container().read(routerProvider);
        // Taken before the section is set and tapped, so the row without a link can show that the
        // tap left the router where it was.
        const QString before = router->location();
        window.find(QStringLiteral("banner"), false)->setProperty("section", QVariant::fromValue(ctaSection({}, link)));
        window.click(window.find(QStringLiteral("ctaTapArea"), false));
        window.settle();
        // The resolver's result is dereferenced only when there is a link. Taking the expected
        // location from it ties the banner to the same mapping the router links use.
        QCOMPARE(router->location(), link.isEmpty() ? before : *Deeplink::resolve(link));
    }

    void quickAccessTileOpensItsLinkOrTheLibraryTab_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("location");
        QTest::newRow("no link: the tab") << "" << "artists" << "/library?tab=artists";
        QTest::newRow("no link, no tab") << "" << "" << "/library?tab=";
        QTest::newRow("a post's link") << "lirafon://post/1001" << "" << "/post/1001";
    }

    void quickAccessTileOpensItsLinkOrTheLibraryTab()
    {
        QFETCH(QString, link);
        QFETCH(QString, tab);
        QFETCH(QString, location);
        QmlWindow window(withRouter());
        // The parentheses make QML read the braces as an object and not as a block of statements.
        // Tab and link are pasted between single quotes, so a row with a quote or a backslash
        // would break the QML.
        const QByteArray card = "QuickAccessCard { objectName: 'tile'; item: ({title: 'کارت', icon: 'star', colorRole: 'accent', "
                                "tab: '" + tab.toUtf8() + "', link: '" + link.toUtf8() + "'}) }";
        QVERIFY(window.show(inWindow(card), QSize(400, 200)));
        window.click(window.find(QStringLiteral("tile")));
        // The location is polled, with the router read again at each try, because navigation may
        // finish after the click returns.
        QTRY_COMPARE(window.container().read(routerProvider)->location(), location);
    }

    void pagerButtonIgnoresTapsWhileInactive()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("property int taps: 0\n"
                                     "PagerButton { objectName: 'pager'; icon: 'chevron_left'; onTapped: parent.taps++ }"),
                            QSize(200, 200)));
        QQuickItem* pager = window.find(QStringLiteral("pager"));
        window.click(pager);
        // The first tap has to count, or the unchanged value after the second would prove nothing.
        QCOMPARE(window.root()->property("taps").toInt(), 1);
        pager->setProperty("active", false);
        window.click(pager);
        QCOMPARE(window.root()->property("taps").toInt(), 1);
    }

    void rowIconDiscFollowsItsFlags_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<double>("discAlpha");
        QTest::newRow("filled, highlighted") << true << true << 0.45;
        QTest::newRow("filled") << true << false << 0.18;
        QTest::newRow("not filled ignores highlighted") << false << true << 0.0;
    }

    void rowIconDiscFollowsItsFlags()
    {
        QFETCH(bool, filled);
        QFETCH(bool, highlighted);
        QFETCH(double, discAlpha);
        QmlWindow window;
        QVERIFY(window.show(inWindow("RowIcon { objectName: 'icon'; icon: 'play_arrow' }"), QSize(200, 200)));
        QQuickItem* icon = window.find(QStringLiteral("icon"));
        // The flags are set after creation, so the disc and the glyph must follow later changes
        // and not just their starting values.
        icon->setProperty("filled", filled);
        icon->setProperty("highlighted", highlighted);
        const QColor disc = QmlWindow::find(icon, QStringLiteral("rowIconDisc"))->property("color").value<QColor>();
        // The margin absorbs rounding in the stored colour: in eight bits, for example, 0.18
        // becomes 46/255, about 0.1804.
        QVERIFY2(qAbs(disc.alphaF() - discAlpha) < 0.01, qPrintable(QString::number(disc.alphaF())));
        const double glyph = QmlWindow::find(icon, QStringLiteral("rowIconGlyph"))->property("size").toDouble();
        // The glyph's size depends on filled alone; the highlighted row without a fill still
        // expects 18.
        QCOMPARE(glyph, filled ? 20.0 : 18.0);
    }
};

LIRAFON_TEST_MAIN(HomeCardsTest)
#include "tst_home_cards.moc"
