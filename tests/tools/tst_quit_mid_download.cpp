// Quitting while a download runs ends the program. The screenshot tool runs the client's start-up
// and ends as the program does, with its application object going last; told to download a track
// from a service that serves it slowly, it quits while the file is still arriving and the download's
// progress is being written. Each of several runs (the moment of the quit varies) must end by
// itself, with exit code 0, within a bound.
#include "fake_service_process.h"
#include "test_environment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The longest a run may take: a busy machine starts the client slowly, and a run that hangs on its
// way out never ends.
constexpr int kBound = 120000;
constexpr int kRuns = 6;
// A track of the demo catalog that a listener may download.
constexpr char kTrack[] = "1001:0";

// Whether the service was asked for a download's file.
bool downloadFetched(lirafon::test::FakeServiceProcess& service)
{
    const QJsonArray paths = service.control(QStringLiteral("media-requests")).toArray();
    return std::any_of(paths.begin(), paths.end(),
                       [](const QJsonValue& path) { return path.toString().startsWith(QStringLiteral("download/")); });
}

} // namespace

class TestQuitMidDownload : public QObject {
    Q_OBJECT

private slots:
    void quittingWhileDownloadsRunEndsTheProgram()
    {
        lirafon::test::FakeServiceProcess service;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (int run = 1; run <= kRuns; ++run) {
            service.reset();
            // Under a megabyte a second, in small pieces: the file is far from whole when the tool
            // quits, and its progress changes often.
            service.control(QStringLiteral("pace-media"), {{"chunk", 16384}, {"interval_ms", 20}});
            QProcess tool;
            tool.setProcessChannelMode(QProcess::ForwardedChannels);
            tool.start(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_screenshot"),
                       {QStringLiteral("--site"), service.siteUrl(), QStringLiteral("--sign-in"), QStringLiteral("--size"),
                        QStringLiteral("480x800"), QStringLiteral("--download"), QString::fromLatin1(kTrack), QStringLiteral("--out"),
                        folder.filePath(QStringLiteral("run-%1.png").arg(run))});
            QVERIFY(tool.waitForStarted(kBound));
            const bool ended = tool.waitForFinished(kBound);
            if (!ended) {
                tool.kill();
                tool.waitForFinished(kBound);
            }
            QVERIFY2(ended, qPrintable(QStringLiteral("run %1 did not end").arg(run)));
            QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
            QCOMPARE(tool.exitCode(), 0);
            QVERIFY2(downloadFetched(service), qPrintable(QStringLiteral("run %1 fetched no download").arg(run)));
        }
    }
};

LIRAFON_TEST_MAIN(TestQuitMidDownload)
#include "tst_quit_mid_download.moc"
