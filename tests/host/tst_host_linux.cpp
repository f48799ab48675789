// The program as a user starts it, on a real X server and in a desktop session of its own (a
// session bus with a keyring): its window, what the window first shows, its options and its exit
// codes; its page drawn while a locked keyring asks to be unlocked, and a dismissed unlock taken
// as no stored session, losing nothing; and its window brought forward by a media controller.
#include "await.h"
#include "fake_service_process.h"
#include "keyring_control.h"
#include "picture.h"
#include "test_environment.h"
#include "x11_window.h"

#include "core/storage/secure_store.h"
#include "core/storage/token_storage.h"
#include "core/theme/cv_palette.h"
#include "services/audio/mpris/mpris_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("لیرا فون");

// The longest any step may take: a program starting on a small machine busy with other work can
// take long, and each wait ends as soon as what it waits for has happened.
constexpr int kBound = 60000;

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
    QVERIFY(program.waitForFinished(kBound));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

bool requested(lirafon::test::FakeServiceProcess& service, const QString& path)
{
    const QJsonArray requests = service.requests();
    return std::any_of(requests.begin(), requests.end(), [&](const QJsonValue& request) {
        return request.toObject().value(QStringLiteral("path")).toString() == path;
    });
}

// The program's own entries in the keyring: its data folder is this test's.
lirafon::SecureStore programKeychain()
{
    return lirafon::SecureStore(
        lirafon::SecureStore::serviceNameFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

} // namespace

class HostLinuxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensItsWindowAndEndsWithZeroWhenClosed();
    void showsItsWindowFirstInTheThemeBackgroundThenThePage();
    void drawsItsPageWhileALockedKeyringAsksToBeUnlocked();
    void aMediaControllerBringsTheWindowForward();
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
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), kBound);
    // The options of start-up: 1280 x 800, at least 960 x 640, centred on the 2560 x 1600 screen.
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(640, 400, 1280, 800), kBound);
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
    QTRY_VERIFY_WITH_TIMEOUT((mapped = maps.firstMapped()).has_value(), kBound);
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
    QTRY_VERIFY_WITH_TIMEOUT(pageShown(), kBound);
    if (!other.isNull())
        QFAIL(qPrintable(QStringLiteral("before its page the window showed %1").arg(QColor(other.pixel(2, 2)).name())));
    closeAndExpectZero(program, mapped->window);
}

void HostLinuxTest::drawsItsPageWhileALockedKeyringAsksToBeUnlocked()
{
    using lirafon::test::await;
    const QString refreshKey = QString::fromLatin1(lirafon::TokenStorage::kRefreshTokenKey);
    const lirafon::SecureStore keychain = programKeychain();
    QVERIFY(await(keychain.write(refreshKey, QStringLiteral("stored-refresh"))));
    QVERIFY(lirafon::test::lockKeyring());

    lirafon::test::FakeServiceProcess service;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, service.siteUrl());
    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), kBound);
    // The keyring's unlock prompt, another program's window.
    std::optional<X11Window> prompt;
    QTRY_VERIFY_WITH_TIMEOUT((prompt = X11Window::findOtherThan(kTitle)).has_value(), kBound);
    // While the prompt waits, the client's page is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(lirafon::test::distinctColours(window->contents()) > kDrawnColours, kBound);
    QVERIFY(lirafon::test::keyringLocked());
    QVERIFY(prompt->geometry().isValid());

    // Dismissed, each time the keyring asks (it asks once for each entry read): the client goes on
    // as a guest, to onboarding, without asking who the user is.
    const auto dismissedUntilOnboarding = [&] {
        if (const std::optional<X11Window> asking = X11Window::findOtherThan(kTitle))
            asking->requestClose();
        return requested(service, QStringLiteral("/app/onboarding"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(dismissedUntilOnboarding(), kBound);
    QVERIFY(!requested(service, QStringLiteral("/auth/me")));
    QVERIFY(!requested(service, QStringLiteral("/auth/refresh")));
    closeAndExpectZero(program, *window);

    // The stored session is still there for a later start.
    QVERIFY(lirafon::test::unlockKeyring());
    const lirafon::SecureStore::ReadResult stored = await(keychain.read(refreshKey));
    QVERIFY(!stored.failed);
    QCOMPARE(stored.value, std::optional(QStringLiteral("stored-refresh")));
    QVERIFY(await(keychain.remove(refreshKey)));
}

void HostLinuxTest::aMediaControllerBringsTheWindowForward()
{
    lirafon::test::FakeServiceProcess service;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(program, service.siteUrl());
    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), kBound);

    const QString name = QString::fromLatin1(lirafon::mpris::kServiceName);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(name), kBound);
    QDBusInterface root(name, QString::fromLatin1(lirafon::mpris::kObjectPath), QString::fromLatin1(lirafon::mpris::kRootInterface), bus);
    QCOMPARE(root.property("DesktopEntry").toString(), QStringLiteral("lirafon"));
    QVERIFY(root.property("CanRaise").toBool());

    // The listener turns to another program, then asks the desktop's media controls for the player.
    const X11Window other = X11Window::showOtherProgram();
    QTRY_VERIFY_WITH_TIMEOUT(other.isAbove(*window), kBound);
    root.asyncCall(QStringLiteral("Raise"));
    QTRY_VERIFY_WITH_TIMEOUT(window->isAbove(other), kBound);
    closeAndExpectZero(program, *window);
}

void HostLinuxTest::showsWhyItRefusesToStart()
{
    // A plain http address of another computer.
    const QByteArray refused = "http://music.example.com";
    QProcess program;
    startProgram(program, QString::fromLatin1(refused));

    std::optional<X11Window> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Window::findByTitle(kTitle)).has_value(), kBound);
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(640, 400, 1280, 800), kBound);
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT(lirafon::test::distinctColours(shown = window->contents()) > kDrawnColours, kBound);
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
    QVERIFY(program.waitForFinished(kBound));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().contains("cannot load the application library"));
    QVERIFY(!X11Window::findByTitle(kTitle));
}

LIRAFON_TEST_MAIN(HostLinuxTest)
#include "tst_host_linux.moc"
