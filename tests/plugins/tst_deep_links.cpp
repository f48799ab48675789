// Links from outside: the launch link, and a later start of the program handing its link to the
// copy that runs, but never to a listener of another user, and not stopped by a socket left behind.
#include "fake_service_process.h"
#include "test_environment.h"

#include "../../host/common/native_plugins.h"
#include "../../plugins/deep_links/launch_link.h"
#include "../../plugins/deep_links/single_instance.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// Where this process, and a copy of the program started from it, keep the single-instance socket.
QString instancePath()
{
    return lirafon::deeplinks::instanceSocketPath(::getuid(),
                                                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// A unix socket bound at the path (the file exists from here on), not yet listening. A socket file
// that an earlier test left there goes first.
int boundSocket(const QString& path)
{
    QFile::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()) + 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        qFatal("cannot bind a socket at %s", encoded.constData());
    return fd;
}

// A listener at the path that runs as another user: the socket is bound here, in a folder only
// this user may enter, and listens in a child process that has become `nobody` first. Everything
// the child receives comes back through a pipe.
class ListenerOfAnotherUser {
public:
    explicit ListenerOfAnotherUser(const QString& path)
    {
        const int listener = boundSocket(path);
        int ready[2];
        int report[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0)
            qFatal("cannot make pipes");
        m_pid = ::fork();
        if (m_pid == 0) {
            // The child of a process with threads: system calls only.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::listen(listener, 8) != 0)
                ::_exit(1);
            if (::write(ready[1], "+", 1) != 1)
                ::_exit(1);
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                char buffer[256];
                ssize_t size;
                while ((size = ::read(connection, buffer, sizeof buffer)) > 0) {
                    if (::write(report[1], buffer, size_t(size)) != size)
                        ::_exit(1);
                }
                ::close(connection);
            }
        }
        ::close(listener);
        ::close(ready[1]);
        ::close(report[1]);
        char byte = 0;
        m_listening = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        m_report = report[0];
    }
    ListenerOfAnotherUser(const ListenerOfAnotherUser&) = delete;
    ListenerOfAnotherUser& operator=(const ListenerOfAnotherUser&) = delete;
    ~ListenerOfAnotherUser() { stop(); }

    bool listening() const { return m_listening; }

    // Ends the child and hands back what it received.
    QByteArray stop()
    {
        QByteArray received;
        if (m_pid <= 0)
            return received;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        char buffer[256];
        ssize_t size;
        while ((size = ::read(m_report, buffer, sizeof buffer)) > 0)
            received.append(buffer, size);
        ::close(m_report);
        return received;
    }

private:
    pid_t m_pid = -1;
    int m_report = -1;
    bool m_listening = false;
};

// The program started with a link, as a user would start it, on the fake service.
void startProgram(QProcess& program, const lirafon::test::FakeServiceProcess& service, const QString& link)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LIRAFON_SITE_URL"), service.siteUrl());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), {link});
}

// The program got past its single-instance check: its start-up asked the service for the
// configuration.
bool startedUp(lirafon::test::FakeServiceProcess& service)
{
    const QJsonArray requests = service.requests();
    return std::any_of(requests.begin(), requests.end(), [](const QJsonValue& request) {
        return request.toObject().value(QStringLiteral("path")).toString() == QStringLiteral("/app/config");
    });
}

} // namespace

class DeepLinksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheLaunchLink_data();
    void findsTheLaunchLink();
    void namesOneSocketPerUserAndDataFolder();
    void laterStartHandsItsLinkToTheRunningCopy();
    void listenerOfAnotherUserGetsNoLink();
    void socketLeftBehindDoesNotStopTheStart();
};

void DeepLinksTest::findsTheLaunchLink_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("link");
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("app scheme") << QStringList{"lirafon://post/12"} << "lirafon://post/12";
    QTest::newRow("site page") << QStringList{"https://lirafon.ir/u/42/"} << "https://lirafon.ir/u/42/";
    QTest::newRow("after an option") << QStringList{"--verbose", "lirafon://artist/3"} << "lirafon://artist/3";
    QTest::newRow("plain words") << QStringList{"hello", "world"} << "";
    QTest::newRow("a file path") << QStringList{"/home/user/song.mp3"} << "";
}

void DeepLinksTest::findsTheLaunchLink()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, link);
    QCOMPARE(lirafon::deeplinks::linkFromArguments(arguments), link);
}

void DeepLinksTest::namesOneSocketPerUserAndDataFolder()
{
    using lirafon::deeplinks::instanceSocketPath;
    const QString folder = QStringLiteral("/home/sara/.local/share/com.lirafon/Lirafon");
    const QString path = instanceSocketPath(1000, folder);
    QCOMPARE(QFileInfo(path).path(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    QCOMPARE(instanceSocketPath(1000, folder), path);
    QVERIFY(instanceSocketPath(1001, folder) != path);
    QVERIFY(instanceSocketPath(1000, QStringLiteral("/tmp/demo/com.lirafon/Lirafon")) != path);
}

void DeepLinksTest::laterStartHandsItsLinkToTheRunningCopy()
{
    // This process is the running copy.
    LirafonEngineProject project{};
    project.app_library_path = TEST_ENTRY_LIBRARY;
    LirafonViewControllerRef controller = LirafonViewControllerCreate(640, 480, LirafonEngineCreate(&project));
    QVERIFY(controller);
    RegisterNativePlugins(LirafonViewControllerGetEngine(controller));
    QSignalSpy links(&lirafon::Channels::instance(), &lirafon::Channels::event);

    QProcess later;
    later.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), {QStringLiteral("lirafon://post/12")});
    QVERIFY(later.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, 20000);
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);

    const auto received = [&] {
        QStringList found;
        for (const QList<QVariant>& event : links) {
            if (event[0] == QStringLiteral("deep_links") && event[1] == QStringLiteral("link"))
                found.append(event[2].toString());
        }
        return found;
    };
    QTRY_COMPARE(received(), QStringList{QStringLiteral("lirafon://post/12")});

    // With this copy gone, a start runs on its own.
    LirafonViewControllerDestroy(controller);
    QProcess alone;
    alone.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), {});
    QVERIFY(alone.waitForStarted());
    QVERIFY(!alone.waitForFinished(3000));
    alone.kill();
    alone.waitForFinished();
}

void DeepLinksTest::listenerOfAnotherUserGetsNoLink()
{
    const QString link = QStringLiteral("lirafon://post/12");
    if (::getuid() != 0) {
        // Only root can run a listener as another user; here the check is told to expect another.
        QLocalServer::removeServer(instancePath());
        QLocalServer listener;
        QVERIFY(listener.listen(instancePath()));
        QVERIFY(!lirafon::deeplinks::handToRunningCopy(instancePath(), link, ::getuid() + 1));
        QVERIFY(listener.waitForNewConnection(5000));
        QLocalSocket* connection = listener.nextPendingConnection();
        QTRY_COMPARE(connection->state(), QLocalSocket::UnconnectedState);
        QCOMPARE(connection->readAll(), QByteArray());
        return;
    }

    ListenerOfAnotherUser other(instancePath());
    QVERIFY(other.listening());
    lirafon::test::FakeServiceProcess service;
    QProcess later;
    startProgram(later, service, link);
    QVERIFY(later.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(startedUp(service), 20000);
    QCOMPARE(later.state(), QProcess::Running);
    later.kill();
    later.waitForFinished();
    QCOMPARE(other.stop(), QByteArray());
}

void DeepLinksTest::socketLeftBehindDoesNotStopTheStart()
{
    // A copy that crashed leaves its socket file, on which nobody listens.
    ::close(boundSocket(instancePath()));
    QVERIFY(QFileInfo::exists(instancePath()));

    lirafon::test::FakeServiceProcess service;
    QProcess copy;
    startProgram(copy, service, QStringLiteral("lirafon://post/12"));
    QVERIFY(copy.waitForStarted());
    // The new copy listens in its place and takes the link of the next start.
    QTRY_VERIFY_WITH_TIMEOUT(lirafon::deeplinks::handToRunningCopy(instancePath(), QString(), ::getuid()), 20000);
    QCOMPARE(copy.state(), QProcess::Running);
    copy.kill();
    copy.waitForFinished();
}

LIRAFON_TEST_MAIN(DeepLinksTest)
#include "tst_deep_links.moc"
