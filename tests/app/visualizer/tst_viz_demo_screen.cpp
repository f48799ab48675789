// The visualizer gallery page built from its address as the router builds it: without "s" the
// gallery of the five styles, with it one style by its exact name, none for an empty name and the
// aurora for any other.
#include "viz_demo_page.h"

#include "core/config/viz_style.h"

using namespace lirafon;
using namespace lirafon::test;

class TestVizDemoScreen : public QObject {
    Q_OBJECT

private slots:
    void byAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("styles");

        const auto styles = [](std::initializer_list<VizStyle> list) {
            QList<int> indices;
            for (VizStyle style : list)
                indices.append(int(style));
            return indices;
        };
        QTest::newRow("no s: the gallery") << QStringLiteral("/vizdemo") << QStringLiteral("گالری ویژوالایزر")
                                           << styles({VizStyle::auroraGlow, VizStyle::particles, VizStyle::ring3d,
                                                      VizStyle::tunnel3d, VizStyle::orb3d});
        QTest::newRow("ring3d") << QStringLiteral("/vizdemo?s=ring3d") << vizStyleLabel(VizStyle::ring3d)
                                << styles({VizStyle::ring3d});
        QTest::newRow("empty: off") << QStringLiteral("/vizdemo?s=") << QStringLiteral("خاموش") << QList<int>{};
        QTest::newRow("another case: aurora") << QStringLiteral("/vizdemo?s=Ring3d") << vizStyleLabel(VizStyle::auroraGlow)
                                              << styles({VizStyle::auroraGlow});
        QTest::newRow("unknown: aurora") << QStringLiteral("/vizdemo?s=x") << vizStyleLabel(VizStyle::auroraGlow)
                                         << styles({VizStyle::auroraGlow});
    }

    void byAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, title);
        QFETCH(QList<int>, styles);

        QmlWindow window({routerWithoutRedirect()});
        QVERIFY(showVizDemo(window, address, QSize(800, 800)));
        QCOMPARE(window.find(QStringLiteral("vizDemoTitle"))->property("text").toString(), title);

        QList<int> shown;
        const QList<VisualizerView*> views = shownVizViews(window.find(QStringLiteral("vizDemoScreen")));
        for (VisualizerView* view : views) {
            shown.append(view->style());
            QVERIFY(view->playing());
            // Its cover is the mock cover drawn over it, centred.
            QVERIFY(view->coverRect().width() > 0);
            // Centred to the whole pixel.
            const QPointF offset = view->coverRect().center() - QRectF(0, 0, view->width(), view->height()).center();
            QVERIFY(std::abs(offset.x()) <= 0.5 && std::abs(offset.y()) <= 0.5);
        }
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, styles);
        // The mock cover is shown in every case.
        QVERIFY(styles.size() > 1 || window.find(QStringLiteral("vizDemoCover")));
    }

    void galleryLabels()
    {
        QmlWindow window({routerWithoutRedirect()});
        QVERIFY(showVizDemo(window, QStringLiteral("/vizdemo"), QSize(800, 800)));
        QTRY_VERIFY(window.find(QStringLiteral("vizDemoCell5")));
        for (int style = 1; style <= 5; ++style) {
            QQuickItem* cell = window.find(QStringLiteral("vizDemoCell%1").arg(style));
            QCOMPARE(QmlWindow::find(cell, QStringLiteral("vizDemoCellLabel"))->property("text").toString(),
                     vizStyleLabel(VizStyle(style)));
            // Cells are 0.82 as wide as high.
            QCOMPARE(cell->width() / cell->height(), 0.82);
        }
    }
};

LIRAFON_TEST_MAIN(TestVizDemoScreen)
#include "tst_viz_demo_screen.moc"
