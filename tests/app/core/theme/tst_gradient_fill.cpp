// The gradient fill of the theme: what the software renderer paints (the colours along the
// gradient, held past its ends, the rounded corners left clear, the theme's brand gradient followed
// until another is set) and the triangles the other renderers draw (each blending within one
// stretch between stops, together covering the box).
#include "test_environment.h"

#include "qml_engine.h"
#include "core/theme/cv_theme_context.h"
#include "core/theme/gradient_mesh.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>

using namespace lirafon;

namespace {

// Width and height differ, so code that mixes them up gives wrong positions and fails the checks.
constexpr QSize kBox(240, 120);

// The largest difference in a single colour channel, from 0 to 255. Alpha is not compared.
int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Writes the gradient as a QML expression, for example ({begin: Qt.point(0, 0.5), end: Qt.point(1,
// 0.5), colors: ['#ff0000','#0000ff']}). The outer brackets make it an object and not a block of
// statements. Colour names carry no alpha, so the gradients must be opaque.
QByteArray gradientText(const CvLinearGradient& gradient)
{
    QStringList colours;
    for (const QColor& colour : gradient.colors)
        colours.append(QStringLiteral("'%1'").arg(colour.name()));
    return QStringLiteral("({begin: Qt.point(%1, %2), end: Qt.point(%3, %4), colors: [%5]})")
        .arg(gradient.begin.x()).arg(gradient.begin.y()).arg(gradient.end.x()).arg(gradient.end.y())
        .arg(colours.join(QLatin1Char(',')))
        .toUtf8();
}

// Half the cross product of two sides. The absolute value makes the order of the corners
// irrelevant: (0,0), (4,0), (0,3) gives 12 / 2 = 6 either way round.
qreal triangleArea(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

} // namespace

class GradientFillTest : public QObject {
    Q_OBJECT

private:
    // A fill of kBox on black in a window of its own.
    struct Shown {
        // Members are destroyed from last to first: the fill goes before the window that shows it,
        // and the QML engine goes last.
        std::unique_ptr<test::QmlHarness> qml = std::make_unique<test::QmlHarness>();
        std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
        std::unique_ptr<QObject> fill;
    };

    // Takes further QML properties as text and returns null if the fill cannot be created or the
    // window does not appear, so callers must check the result before using it.
    static std::unique_ptr<Shown> show(const QByteArray& properties)
    {
        auto shown = std::make_unique<Shown>();
        shown->fill = shown->qml->create("import QtQuick\nimport Lirafon.Core\nCvGradientFill { width: " +
                                         QByteArray::number(kBox.width()) + "; height: " + QByteArray::number(kBox.height()) +
                                         "; " + properties + " }");
        if (!shown->fill)
            return nullptr;
        shown->window->setColor(Qt::black);
        shown->window->resize(kBox);
        // This sets only the parent for display. The fill is still owned by its own pointer, not
        // by the window.
        qobject_cast<QQuickItem*>(shown->fill.get())->setParentItem(shown->window->contentItem());
        shown->window->show();
        if (!QTest::qWaitForWindowExposed(shown->window.get()))
            return nullptr;
        return shown;
    }

    // Rows shared by the painting test and the triangle test. Begin and end are fractions of the
    // box, with y growing downwards, so "upwards" begins at (0, 1).
    static void addGradientRows()
    {
        QTest::addColumn<CvLinearGradient>("gradient");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("diagonal, two colours") << CvLinearGradient{{0, 0}, {1, 1}, {QColor("#ee2193"), QColor("#34ceb7")}} << 16.0;
        QTest::newRow("across, three colours") << CvLinearGradient{{0, 0.5}, {1, 0.5}, {Qt::red, Qt::green, Qt::blue}} << 0.0;
        // A radius of 60 is half the height of the box, so the left and right sides become half
        // circles.
        QTest::newRow("upwards") << CvLinearGradient{{0, 1}, {0, 0}, {QColor("#202020"), QColor("#f0c040")}} << 60.0;
        QTest::newRow("anti-diagonal, four colours")
            << CvLinearGradient{{1, 0}, {0, 1}, {Qt::white, Qt::red, Qt::black, Qt::cyan}} << 8.0;
        // The blend runs from x = 60 to x = 180 only; beyond that the end colours are held.
        QTest::newRow("ends inside the box") << CvLinearGradient{{0.25, 0}, {0.75, 0}, {Qt::yellow, Qt::blue}} << 0.0;
        // A single colour leaves no stretch to blend over, and must still fill the box.
        QTest::newRow("one colour") << CvLinearGradient{{0, 0}, {1, 1}, {QColor("#3060a0")}} << 20.0;
    }

private slots:
    void initTestCase() { CvThemeContext::instance().setTheme(AppTheme::build(CvPalette::builtInDark())); }
    // The theme is shared by the whole process. It is reset after each test, since a failed check
    // leaves a test early and would hand its theme to the next one.
    void cleanup() { CvThemeContext::instance().setTheme(AppTheme::build(CvPalette::builtInDark())); }

    void paintsTheGradientAcrossItsBox_data() { addGradientRows(); }
    void paintsTheGradientAcrossItsBox()
    {
        QFETCH(CvLinearGradient, gradient);
        QFETCH(qreal, radius);
        const auto shown = show("radius: " + QByteArray::number(radius) + "; gradient: " + gradientText(gradient));
        QVERIFY(shown);
        const QImage frame = shown->window->grabWindow();
        QCOMPARE(frame.size(), kBox);
        // A grid over the box, clear of the rounded corners.
        const qreal inset = std::min(radius, kBox.height() / 2.0);
        for (int row = 0; row <= 6; ++row) {
            for (int column = 0; column <= 10; ++column) {
                const QPoint point(int(inset + column * (kBox.width() - 2 * inset - 1) / 10),
                                   row * (kBox.height() - 1) / 6);
                // The top and bottom rows lie on the edge of the rounded shape, where smoothing
                // may mix in the black behind it. Without rounding they are checked too.
                if (radius > 0 && (row == 0 || row == 6))
                    continue;   // the rounded ends' edges
                // Half a pixel is added because a pixel shows the colour at its centre, not at its
                // top-left corner.
                const QColor expected = gradientColorAt(gradient, gradientPosition(gradient, QSizeF(kBox), QPointF(point) + QPointF(0.5, 0.5)));
                const QColor painted = frame.pixelColor(point);
                QVERIFY2(channelDistance(painted, expected) <= 6,
                         qPrintable(QStringLiteral("at %1,%2: %3, not %4").arg(point.x()).arg(point.y()).arg(painted.name(), expected.name())));
            }
        }
        // Outside a rounded corner the window shows through.
        if (radius > 0) {
            // With the smallest radius used, 8, this pixel's centre is about 10.6 from the centre
            // of the arc, so it is clear of the fill and must show the window's black.
            const QColor corner = frame.pixelColor(0, 0);
            QVERIFY2(channelDistance(corner, Qt::black) <= 2, qPrintable(corner.name()));
        }
    }

    void followsTheBrandGradientUntilAnotherIsSet()
    {
        // No gradient is given, so the fill takes the theme's.
        const auto shown = show("objectName: 'fill'");
        QVERIFY(shown);
        // The top-left pixel: the gradient's first colour, within a step of its blend.
        QVERIFY(channelDistance(shown->window->grabWindow().pixelColor(1, 1), CvPalette::builtInDark().accent) <= 3);

        // The key cl_6 sets the accent, where the brand gradient begins; the other colours stay
        // those of the built-in light palette.
        const CvPalette light = CvPalette::fromConfig(QMap<QString, QString>{{QStringLiteral("cl_6"), QStringLiteral("#D93650")}}, false);
        CvThemeContext::instance().setTheme(AppTheme::build(light));
        QVERIFY(channelDistance(shown->window->grabWindow().pixelColor(1, 1), QColor("#d93650")) <= 3);

        // A gradient of its own no longer follows the theme.
        shown->fill->setProperty("gradient", QVariant::fromValue(CvLinearGradient{{0, 0}, {1, 0}, {Qt::green}}));
        // The theme changes once more after the fill has its own gradient. A fill that still
        // followed the theme would turn to the dark palette's accent here.
        CvThemeContext::instance().setTheme(AppTheme::build(CvPalette::builtInDark()));
        // One colour has no blend, so the match can be exact.
        QCOMPARE(shown->window->grabWindow().pixelColor(1, 1), QColor(Qt::green));
    }

    void trianglesBlendWithinOneStretchAndCoverTheBox_data() { addGradientRows(); }
    void trianglesBlendWithinOneStretchAndCoverTheBox()
    {
        QFETCH(CvLinearGradient, gradient);
        QFETCH(qreal, radius);
        const QSizeF size(kBox);
        const QList<GradientVertex> triangles = gradientTriangles(gradient, size, radius);
        QVERIFY(!triangles.isEmpty());
        // The list is flat: each three vertices in a row make one triangle.
        QCOMPARE(triangles.size() % 3, 0);
        qreal area = 0;
        for (qsizetype i = 0; i < triangles.size(); i += 3) {
            const GradientVertex& a = triangles[i];
            const GradientVertex& b = triangles[i + 1];
            const GradientVertex& c = triangles[i + 2];
            for (const GradientVertex& corner : {a, b, c}) {
                // The small margin allows for rounding in corners that lie on the edge of the box.
                QVERIFY(QRectF(QPointF(0, 0), size).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(corner.position));
                QCOMPARE(corner.color, gradientColorAt(gradient, gradientPosition(gradient, size, corner.position)));
            }
            // Summed for the check after the loop: a gap makes the total too small and an overlap
            // too large.
            area += triangleArea(a.position, b.position, c.position);
            // What the renderer blends at the middle of a triangle is the gradient's colour there: no
            // triangle spans a stop or an end of the gradient.
            const QPointF middle = (a.position + b.position + c.position) / 3;
            // A renderer blends linearly between corners, so the middle gets their mean. Take red,
            // green and blue evenly spaced and corners at 0, 0 and 1: the mean is two thirds red
            // and one third blue, but the gradient at 1/3 is one third red and two thirds green.
            // Such a triangle fails.
            const auto blend = [&](auto channel) { return (channel(a.color) + channel(b.color) + channel(c.color)) / 3; };
            const QColor expected = gradientColorAt(gradient, gradientPosition(gradient, size, middle));
            QVERIFY(std::abs(blend([](const QColor& k) { return k.redF(); }) - expected.redF()) < 1e-3);
            QVERIFY(std::abs(blend([](const QColor& k) { return k.greenF(); }) - expected.greenF()) < 1e-3);
            QVERIFY(std::abs(blend([](const QColor& k) { return k.blueF(); }) - expected.blueF()) < 1e-3);
        }
        // The box less what rounding its corners takes, within what cutting arcs into segments misses.
        const qreal rounded = size.width() * size.height() - (4 - M_PI) * radius * radius;
        QVERIFY2(std::abs(area - rounded) < 0.005 * rounded, qPrintable(QStringLiteral("%1 of %2").arg(area).arg(rounded)));
    }

    void nothingToDrawMakesNoTriangles()
    {
        // No colours, and then a box without width: both must give an empty list.
        QVERIFY(gradientTriangles(CvLinearGradient{{0, 0}, {1, 1}, {}}, QSizeF(kBox), 4).isEmpty());
        QVERIFY(gradientTriangles(CvLinearGradient{{0, 0}, {1, 1}, {Qt::red, Qt::blue}}, QSizeF(0, 30), 4).isEmpty());
    }
};

LIRAFON_TEST_MAIN(GradientFillTest)
#include "tst_gradient_fill.moc"
