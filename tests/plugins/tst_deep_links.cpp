// Links from outside: the launch link, and a later start of the program handing its link to the
// copy that runs.
#include "test_environment.h"

#include "../../host/common/native_plugins.h"
#include "../../plugins/deep_links/launch_link.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>

#include <QProcess>
#include <QSignalSpy>

class DeepLinksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheLaunchLink_data();
    void findsTheLaunchLink();
    void namesOneServerPerUserAndDataFolder();
    void laterStartHandsItsLinkToTheRunningCopy();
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

void DeepLinksTest::namesOneServerPerUserAndDataFolder()
{
    using lirafon::deeplinks::instanceServerName;
    const QString name = instanceServerName("sara", "/home/sara/.local/share/com.lirafon/Lirafon");
    QCOMPARE(instanceServerName("sara", "/home/sara/.local/share/com.lirafon/Lirafon"), name);
    QVERIFY(instanceServerName("reza", "/home/sara/.local/share/com.lirafon/Lirafon") != name);
    QVERIFY(instanceServerName("sara", "/tmp/demo/com.lirafon/Lirafon") != name);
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

LIRAFON_TEST_MAIN(DeepLinksTest)
#include "tst_deep_links.moc"
