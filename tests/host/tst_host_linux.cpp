// The program as a user starts it, on a real X server: its window, what the window first shows,
// its options and its exit codes.
#include "fake_service_process.h"
#include "picture.h"
#include "test_environment.h"
#include "x11_window.h"

#include "core/theme/cv_palette.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kTitle = QStringLiteral("لیرا فون");

// Pictures with text or images in them hold many colours; a blank window holds one.
constexpr int kDrawnColours = 20;

bool filledWith(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7) {
            if (QColor(picture.pixel(x, y)) != colour)
                return false;
        }
    }
    return !picture.isNull();
}

void startProgram(QProcess& program, const QString& siteUrl, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LIRAFON_SITE_URL"), siteUrl);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), arguments);
    QVERIFY(program.waitForStarted());
}

void closeAndExpectZero(QProcess& program, const X11Window& window)
{
    window.requestClose();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

} // namespace

class HostLinuxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensItsWindowAndEndsWithZeroWhenClosed();
    void showsItsWindowFirstInTheThemeBackgroundThenThePage();
    void showsWhyItRefusesToStart();
    void endsWithOneWithoutItsApplicationLibrary();
};

void HostLinuxTest::opensItsWindowAndEndsWithZeroWhenClosed()
{
    lirafon::test::FakeServiceProcess service;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, service.siteUrl(), {QStringLiteral("lirafon://post/12")});

    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), 20000);
    // The options of start-up: 1280 x 800, at least 960 x 640, centred on the 2560 x 1600 screen.
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(640, 400, 1280, 800), 10000);
    QCOMPARE(window->minimumSize(), QSize(960, 640));

    closeAndExpectZero(program, *window);
    QVERIFY(!X11Window::findByTitle(kTitle));
}

void HostLinuxTest::showsItsWindowFirstInTheThemeBackgroundThenThePage()
{
    lirafon::test::FakeServiceProcess service;
    // Without the service's configuration the client keeps its built-in dark theme throughout.
    service.control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                              {QStringLiteral("ms"), 60000}});
    const QColor background = lirafon::CvPalette::builtInDark().background;
    X11MapWatch maps;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, service.siteUrl());

    std::optional<X11MapWatch::Mapped> mapped;
    QTRY_VERIFY_WITH_TIMEOUT((mapped = maps.firstMapped()).has_value(), 20000);
    const QImage& first = mapped->firstContents;
    QCOMPARE(first.size(), QSize(1280, 800));
    const QRect inside = first.rect().adjusted(2, 2, -2, -2);
    for (const QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
        QCOMPARE(QColor(first.pixel(corner)), background);

    // Until the page is drawn, the window shows nothing but the theme's background.
    QImage other;
    const auto pageShown = [&] {
        const QImage now = mapped->window.contents();
        if (lirafon::test::distinctColours(now) > kDrawnColours)
            return true;
        if (!filledWith(now, background))
            other = now;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pageShown(), 20000);
    if (!other.isNull())
        QFAIL(qPrintable(QStringLiteral("before its page the window showed %1").arg(QColor(other.pixel(2, 2)).name())));
    closeAndExpectZero(program, mapped->window);
}

void HostLinuxTest::showsWhyItRefusesToStart()
{
    // A plain http address of another computer.
    const QByteArray refused = "http://music.example.com";
    QProcess program;
    startProgram(program, QString::fromLatin1(refused));

    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(640, 400, 1280, 800), 10000);
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT(lirafon::test::distinctColours(shown = window->contents()) > kDrawnColours, 10000);
    QCOMPARE(QColor(shown.pixel(2, 2)), lirafon::CvPalette::builtInDark().background);
    QVERIFY(program.readAllStandardError().contains(refused));
    closeAndExpectZero(program, *window);
}

void HostLinuxTest::endsWithOneWithoutItsApplicationLibrary()
{
    // The program alone, without the data folder that should lie beside it.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("lirafon_app"));
    QVERIFY(QFile::copy(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), copy));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(LIRAFON_BIN_DIR));
    program.setProcessEnvironment(environment);
    program.start(copy, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().contains("cannot load the application library"));
    QVERIFY(!X11Window::findByTitle(kTitle));
}

LIRAFON_TEST_MAIN(HostLinuxTest)
#include "tst_host_linux.moc"
