// The splash's glow as the software renderer paints it: along a radius, the colours of its stops
// blended premultiplied by their alpha over the window, the last colour held past the last stop
// and beyond the circle, the circle inscribed in a box that is not square, and painted again when
// its colours change. (tst_splash_render looks at it under OpenGL, drawn from a picture.)
#include "test_environment.h"

#include "glow_colour.h"
#include "qml_engine.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>

using namespace lirafon;
using namespace lirafon::test;

namespace {

constexpr QColor kGround(20, 20, 24);

QByteArray colourList(const QList<QColor>& colors)
{
    QByteArrayList names;
    for (const QColor& colour : colors)
        names.append(QStringLiteral("Qt.rgba(%1, %2, %3, %4)")
                         .arg(colour.redF()).arg(colour.greenF()).arg(colour.blueF()).arg(colour.alphaF())
                         .toLatin1());
    return "[" + names.join(',') + "]";
}

QByteArray positionList(const QList<qreal>& positions)
{
    QByteArrayList numbers;
    for (qreal position : positions)
        numbers.append(QByteArray::number(position));
    return "[" + numbers.join(',') + "]";
}

} // namespace

class SplashGlowTest : public QObject {
    Q_OBJECT

private:
    struct Shown {
        std::unique_ptr<test::QmlHarness> qml = std::make_unique<test::QmlHarness>();
        std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
        std::unique_ptr<QObject> glow;
    };

    static std::unique_ptr<Shown> show(QSize size, const QList<QColor>& colors, const QList<qreal>& positions)
    {
        auto shown = std::make_unique<Shown>();
        shown->glow = shown->qml->create("import QtQuick\nimport Lirafon.Splash\nSplashGlow { width: " +
                                         QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) +
                                         "; colors: " + colourList(colors) + "; positions: " + positionList(positions) + " }");
        if (!shown->glow)
            return nullptr;
        shown->window->setColor(kGround);
        shown->window->resize(size);
        qobject_cast<QQuickItem*>(shown->glow.get())->setParentItem(shown->window->contentItem());
        shown->window->show();
        if (!QTest::qWaitForWindowExposed(shown->window.get()))
            return nullptr;
        return shown;
    }

    // The painted colours along the horizontal radius to the right of the centre match the stops.
    static void checkRadius(const QImage& frame, const QList<QColor>& colors, const QList<qreal>& positions)
    {
        const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
        const qreal radius = std::min(frame.width(), frame.height()) / 2.0;
        for (int x = int(centre.x()); x < frame.width(); x += 3) {
            const qreal fraction = (x + 0.5 - centre.x()) / radius;
            const QColor expected = glowColourOver(colors, positions, fraction, kGround);
            const QColor painted = frame.pixelColor(x, int(centre.y()));
            QVERIFY2(channelDistance(painted, expected) <= 3,
                     qPrintable(QStringLiteral("at %1 of the radius: %2, not %3").arg(fraction).arg(painted.name(), expected.name())));
        }
    }

private slots:
    void paintsTheStopsAlongTheRadius_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QColor>>("colors");
        QTest::addColumn<QList<qreal>>("positions");
        // The splash's own: the accent and the secondary colour fading out before the circle.
        QTest::newRow("the splash's glow") << QSize(340, 340)
                                           << QList<QColor>{QColor(238, 33, 147, 140), QColor(52, 206, 183, 46), QColor(52, 206, 183, 0)}
                                           << QList<qreal>{0, 0.55, 0.72};
        QTest::newRow("opaque to clear, wider than high")
            << QSize(300, 160) << QList<QColor>{Qt::white, QColor(255, 0, 0, 0)} << QList<qreal>{0, 1};
        QTest::newRow("first stop away from the centre, last colour held")
            << QSize(200, 200) << QList<QColor>{QColor(0, 0, 255, 200), QColor(255, 255, 0, 90)} << QList<qreal>{0.3, 0.6};
    }
    void paintsTheStopsAlongTheRadius()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QColor>, colors);
        QFETCH(QList<qreal>, positions);
        const auto shown = show(size, colors, positions);
        QVERIFY(shown);
        const QImage frame = shown->window->grabWindow();
        QCOMPARE(frame.size(), size);
        checkRadius(frame, colors, positions);
        // A corner is outside the circle: the last colour over the ground.
        const QColor corner = frame.pixelColor(0, 0);
        QVERIFY2(channelDistance(corner, glowColourOver(colors, positions, 2, kGround)) <= 3, qPrintable(corner.name()));
    }

    void paintsAgainWithNewColours()
    {
        const QList<qreal> positions{0, 0.8};
        const auto shown = show(QSize(160, 160), {Qt::red, QColor(255, 0, 0, 0)}, positions);
        QVERIFY(shown);
        const QList<QColor> green{QColor(0, 200, 0, 220), QColor(0, 200, 0, 30)};
        shown->glow->setProperty("colors", QVariant::fromValue(green));
        checkRadius(shown->window->grabWindow(), green, positions);
    }

    void withoutStopsPaintsNothing()
    {
        const auto shown = show(QSize(120, 120), {Qt::red}, {});
        QVERIFY(shown);
        QCOMPARE(shown->window->grabWindow().pixelColor(60, 60), kGround);
    }
};

LIRAFON_TEST_MAIN(SplashGlowTest)
#include "tst_splash_glow.moc"
