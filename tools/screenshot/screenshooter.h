// Renders the client in a window of a chosen size to an image: the program's own start (engine,
// plug-ins, application library) with a window that keeps the size it was given.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QQuickView;

struct ScreenshotRequest {
    QSize size{1280, 800};
    QString appLibrary;   // path of data/app.so
    QString assetsPath;   // path of data/app_assets
    int settleMs = 1500;  // time for replies, images and animations after the root view appears
    QString route;        // a location the client goes to through its router before the picture
    bool signIn = false;  // signs in with the demo service's account before going to the route
    // A track to play before the route: its post is queued from that track on, and the picture
    // waits until the track plays, at `playAtMs` when that is 0 or more.
    struct Play {
        qint64 postId = 0;
        qint64 trackIndex = 0;
        qint64 atMs = -1;
    };
    std::optional<Play> play;
    // Tracks downloaded through the client's download actions (at the saved quality) before the
    // route: a whole post, into its album folder from two tracks on, or one track of it. With
    // `waitForDownloads` the picture waits until they have finished (or failed), otherwise only
    // until each has started, as over a service that paces its downloads.
    struct Download {
        qint64 postId = 0;
        std::optional<qint64> trackIndex;
    };
    std::optional<Download> download;
    bool waitForDownloads = true;
    // After the downloads: the service refuses the configuration and the client loads it again,
    // which puts it in offline mode on its stored copy.
    bool offline = false;
    // The music folders (cv_scan_folders, or the default ones) scanned before the route.
    bool scanMusic = false;
    // Items clicked in turn once the view has settled, each by its object name (the first shown
    // one, sheets and menus included), with the settle time after each.
    QStringList clicks;
};

// "<post>:<index>" or "<post>:<index>@<seconds>"; none when the text is not that.
std::optional<ScreenshotRequest::Play> parsePlay(const QString& text);
// "<post>" or "<post>:<index>"; none when the text is not that.
std::optional<ScreenshotRequest::Download> parseDownload(const QString& text);

// The demo service's account (README).
inline constexpr char kDemoIdentifier[] = "sara@lirafon.ir";
inline constexpr char kDemoPassword[] = "Lirafon1403!";

class Screenshooter {
public:
    explicit Screenshooter(ScreenshotRequest request);
    ~Screenshooter();
    Screenshooter(const Screenshooter&) = delete;
    Screenshooter& operator=(const Screenshooter&) = delete;

    // Starts the client, signs in when asked to, goes to the request's route when it names one, and
    // waits until the view has settled; false when it does not start, cannot sign in or has no
    // router to go there.
    bool start(QString* error = nullptr);
    QImage grab() const;
    // Once started: goes to a location through the client's router (false when it has none), and
    // queues a post from a track and waits until it plays (false with the reason when it does not).
    bool goTo(const QString& location);
    bool play(const ScreenshotRequest::Play& play, QString* error = nullptr);
    QQuickView* view() const;

private:
    ScreenshotRequest m_request;
    struct LirafonViewController* m_controller = nullptr;
};
