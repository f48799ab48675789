// lirafon_screenshot: renders the client at a window size to a PNG, against a running service or
// the fake service with the demo data, in a data folder of its own.
//
//   lirafon_screenshot --size 1280x800 --out home.png [--route /home] [--site http://127.0.0.1:8080]
//                      [--settle 1500] [--preference cv_seen_onboarding=true …] [--sign-in]
//                      [--play 1029:1@42] [--click barQueueToggle …]
//                      [--preference 'cv_scan_folders=["/music"]' --scan-music]
#include "demo_session.h"
#include "screenshooter.h"

#include <lirafon/identity.h>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

// Checks the options, prepares the preferences and the service, then has one Screenshooter do the
// requested steps and saves its picture. Returns 2 for options that cannot be used, 1 when the
// service, the client or the saving fails, and 0 once the picture is written. The order of the
// locals matters, as they go in reverse: the client ends before the demo service it talks to, the
// application object after both, and the data folder last.
int main(int argc, char** argv)
{
    QTemporaryDir dataRoot;
    // The variables have to be in place before anything asks for a standard path, so this precedes
    // even the application object.
    isolateDataFolders(dataRoot.path());
    // These names are part of the AppDataLocation path, so seedPreferences() needs them set to
    // write into the folder the client uses.
    QCoreApplication::setOrganizationName(QStringLiteral(LIRAFON_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(LIRAFON_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(LIRAFON_VERSION));
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size in logical pixels."),
                                  QStringLiteral("WxH"), QStringLiteral("1280x800"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write."), QStringLiteral("file"));
    const QCommandLineOption site(QStringLiteral("site"), QStringLiteral("Site address of the service (default: the demo service)."),
                                  QStringLiteral("url"));
    const QCommandLineOption settle(QStringLiteral("settle"), QStringLiteral("Milliseconds to wait after start."),
                                    QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption route(QStringLiteral("route"),
                                   QStringLiteral("Location the client goes to through its router before the picture."),
                                   QStringLiteral("location"));
    const QCommandLineOption preference(QStringLiteral("preference"),
                                        QStringLiteral("A preference the client starts with, as key=JSON value (repeatable)."),
                                        QStringLiteral("key=value"));
    const QCommandLineOption signIn(QStringLiteral("sign-in"),
                                    QStringLiteral("Sign in with the demo service's account before going to the route."));
    const QCommandLineOption play(QStringLiteral("play"),
                                  QStringLiteral("Queue the post from this track (post id, track index, optionally a position in"
                                                 " seconds) and take the picture once it plays there."),
                                  QStringLiteral("post:index[@s]"));
    const QCommandLineOption click(QStringLiteral("click"),
                                   QStringLiteral("Click the shown item of this object name once the view has settled (repeatable)."),
                                   QStringLiteral("name"));
    const QCommandLineOption download(QStringLiteral("download"),
                                      QStringLiteral("Download the post (into its album folder) or one track of it before the"
                                                     " route, and wait until the downloads end (over --site, only until they"
                                                     " start, as the paced demo of run-demo.sh serves them)."),
                                      QStringLiteral("post[:index]"));
    const QCommandLineOption offline(QStringLiteral("offline"),
                                     QStringLiteral("Then have the service refuse the configuration and reload it: the client"
                                                    " runs offline."));
    const QCommandLineOption scanMusic(QStringLiteral("scan-music"),
                                       QStringLiteral("Scan the music folders (cv_scan_folders, or the default ones) before the"
                                                      " route, and wait until the scan ends."));
    parser.addOptions({size, out, site, settle, route, preference, signIn, play, click, download, offline, scanMusic});
    parser.process(application);

    // The anchors refuse anything around the two numbers: 480x800 gives 480 and 800, while
    // 480x800px or a lone 480 ends in the usage text.
    const auto dimensions = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.value(size));
    if (!dimensions.hasMatch() || !parser.isSet(out)) {
        std::fprintf(stderr, "usage: lirafon_screenshot --size WxH --out file.png [--route location] [--site url] [--settle ms]"
                             " [--sign-in] [--download post[:index]] [--offline] [--scan-music] [--play post:index[@s]]"
                             " [--click name …]\n");
        return 2;
    }

    std::optional<ScreenshotRequest::Play> playing;
    // Without the option playing stays empty, which start() takes as nothing to play; only text
    // that is given and does not parse is an error.
    if (parser.isSet(play) && !(playing = parsePlay(parser.value(play)))) {
        std::fprintf(stderr, "--play takes <post>:<index> or <post>:<index>@<seconds>\n");
        return 2;
    }

    std::optional<ScreenshotRequest::Download> downloading;
    // Parsed ahead of the service's start, so a mistyped value ends the run before any process is
    // launched.
    if (parser.isSet(download) && !(downloading = parseDownload(parser.value(download)))) {
        std::fprintf(stderr, "--download takes <post> or <post>:<index>\n");
        return 2;
    }

    // Runs without --preference too and then writes an empty object. The file has to be there
    // before the client starts.
    if (!seedPreferences(parser.values(preference))) {
        std::fprintf(stderr, "a preference is not key=JSON value\n");
        return 2;
    }

    DemoService demo;
    QString siteUrl = parser.value(site);
    // Without an address the demo service is started, and start() returns only once the service
    // has printed where it listens.
    if (siteUrl.isEmpty()) {
        const auto started = demo.start(QStringLiteral(LIRAFON_FAKE_SERVICE));
        if (!started) {
            std::fprintf(stderr, "the demo service does not start\n");
            return 1;
        }
        siteUrl = *started;
    }
    // The address travels by the environment, where Screenshooter::start() also reads it for the
    // offline step, so it must be set before that call.
    qputenv("LIRAFON_SITE_URL", siteUrl.toUtf8());

    ScreenshotRequest request;
    request.size = QSize(dimensions.captured(1).toInt(), dimensions.captured(2).toInt());
    request.appLibrary = QStringLiteral(LIRAFON_BIN_DIR "/data/app.so");
    request.assetsPath = QStringLiteral(LIRAFON_BIN_DIR "/data/app_assets");
    // The pause comes once before the clicks and again after each click: 1500 with two clicks
    // waits 4500 ms in all.
    request.settleMs = parser.value(settle).toInt();
    request.route = parser.value(route);
    request.signIn = parser.isSet(signIn);
    request.play = playing;
    request.clicks = parser.values(click);
    request.download = downloading;
    // With --site the run goes on as soon as the downloads have started, so the picture can show
    // them under way; without it they are waited out.
    request.waitForDownloads = !parser.isSet(site);
    request.offline = parser.isSet(offline);
    request.scanMusic = parser.isSet(scanMusic);
    Screenshooter shooter(request);
    QString error;
    if (!shooter.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The format is named, so the file is a PNG whatever its extension says.
    if (!shooter.grab().save(parser.value(out), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
