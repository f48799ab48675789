// The program as a user starts it, on a real X server: its window, its options and its exit codes.
#include "fake_service_process.h"
#include "test_environment.h"
#include "x11_window.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kTitle = QStringLiteral("لیرا فون");

} // namespace

class HostLinuxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensItsWindowAndEndsWithZeroWhenClosed();
    void endsWithOneWithoutItsApplicationLibrary();
};

void HostLinuxTest::opensItsWindowAndEndsWithZeroWhenClosed()
{
    lirafon::test::FakeServiceProcess service;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LIRAFON_SITE_URL"), service.siteUrl());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), {QStringLiteral("lirafon://post/12")});
    QVERIFY(program.waitForStarted());

    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), 20000);
    // The options of start-up: 1280 x 800, at least 960 x 640, centred on the 2560 x 1600 screen.
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(640, 400, 1280, 800), 10000);
    QCOMPARE(window->minimumSize(), QSize(960, 640));

    window->requestClose();
    QTRY_VERIFY_WITH_TIMEOUT(!X11Window::findByTitle(kTitle), 5000);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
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
