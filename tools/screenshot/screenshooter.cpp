/*
 * Runs the client inside this process and drives it as a user would, until its window is ready for
 * a picture. start() builds the engine, the controller and the view, waits for the root view, then
 * goes through the requested steps in a fixed order; grab() takes the picture afterwards. Most
 * steps create a small QML object in the client's own engine, call a function on it by name and
 * poll one of its properties. The polling also processes events, without which the client would
 * stand still. The public methods reach the view through m_controller, which start() sets.
 */
#include "screenshooter.h"

#include "../../host/common/engine_project.h"
#include "../../host/common/native_plugins.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>
#include <lirafon/plugin_contract.h>

#include <QCursor>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The first shown item of that name at or below `item`; the window's overlay (sheets, menus) is
// among the content item's children.
QQuickItem* shownItem(QQuickItem* item, const QString& name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Depth first, in the order of the children, so an earlier branch wins when two shown items
    // share the name.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

// Takes the client's window options except its size, which belongs to the picture.
std::shared_ptr<lirafon::MethodChannel> fixedSizeWindow(QQuickView* view)
{
    auto channel = std::make_shared<lirafon::MethodChannel>(QString::fromLatin1(lirafon::plugins::kWindowManager));
    // The handlers live as long as the channel, which can outlast the view; the guarded pointer
    // turns null when the view is destroyed, and the handlers then do nothing.
    const QPointer<QQuickView> window = view;
    const auto nothing = [](const QVariant&) -> QVariant { return {}; };
    channel->on(QStringLiteral("ensureInitialized"), nothing);
    // Only the title is taken from the options; a size among them is dropped, so the window keeps
    // the one start() gave it.
    channel->on(QStringLiteral("waitUntilReadyToShow"), [window](const QVariant& options) -> QVariant {
        if (window)
            window->setTitle(options.toMap().value(QStringLiteral("title")).toString());
        return {};
    });
    channel->on(QStringLiteral("show"), [window](const QVariant&) -> QVariant {
        if (window)
            window->show();
        return {};
    });
    channel->on(QStringLiteral("focus"), nothing);
    return channel;
}

// Asks the client's own router, a QML singleton of its module, to go to the location.
bool goTo(QQuickItem* root, const QString& location)
{
    QQmlEngine* engine = qmlEngine(root);
    const int router = qmlTypeId("Lirafon.Core", 1, 0, "Router");
    QObject* instance = engine && router >= 0 ? engine->singletonInstance<QObject*>(router) : nullptr;
    // True means that go() was found and called, not that the location was reached: the router may
    // redirect, as it does for the library when nobody is signed in.
    return instance && QMetaObject::invokeMethod(instance, "go", Q_ARG(QString, location), Q_ARG(QVariant, QVariant()));
}

// Waits until the client's start-up has settled who is signed in (its splash page restores the
// stored session once the configuration is at hand); false when it does not within the bound, as
// when no configuration can be had.
bool waitForSignInState(QQuickItem* root)
{
    // A QML singleton exists once per engine, so the object has to be made in the client's engine
    // to see the state that the client's own pages see.
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(
import QtQuick
import Lirafon.Core
import Lirafon.Providers

QtObject {
    readonly property Holder auth: Holder { provider: "authProvider" }
    readonly property bool settled: !!auth.value && auth.value.status !== AuthStatus.Unknown
}
)",
                      QUrl(QStringLiteral("qrc:/screenshot/SignInState.qml")));
    const std::unique_ptr<QObject> state(component.create());
    // An object that could not be created counts as not settled. qWaitFor() processes events
    // between its looks at the property, so the start-up goes on meanwhile, for at most 30
    // seconds.
    return state && QTest::qWaitFor([&state] { return state->property("settled").toBool(); }, 30000);
}

// Signs in through the client's own sign-in screen state, as a user typing the demo account's
// password would; false with the reason when it does not succeed.
bool signInAsDemoUser(QQuickItem* root, QString* reason)
{
    QQmlEngine* engine = qmlEngine(root);
    QQmlComponent component(engine);
    component.setData("import Lirafon.Auth\nLoginScreenState {}", QUrl(QStringLiteral("qrc:/screenshot/SignIn.qml")));
    std::unique_ptr<QObject> state(component.create());
    if (!state) {
        *reason = component.errorString();
        return false;
    }
    QMetaObject::invokeMethod(state.get(), "submitPassword", Q_ARG(QString, QString::fromLatin1(kDemoIdentifier)),
                              Q_ARG(QString, QString::fromLatin1(kDemoPassword)));
    // qWaitFor() tests the condition before it waits, so this relies on submitPassword() having
    // raised busy by the time it returns.
    if (!QTest::qWaitFor([&state] { return !state->property("busy").toBool(); }, 30000)) {
        *reason = QStringLiteral("the sign-in does not finish");
        return false;
    }
    *reason = state->property("errorText").toString();
    return reason->isEmpty();
}

// Queues the post from the track on through the client's play actions, which also open the player,
// then waits until that track plays, and plays at the asked position when one is given; false with
// the reason when it does not.
bool playTrack(QQuickItem* root, const ScreenshotRequest::Play& play, QString* reason)
{
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(
import QtQuick
import Lirafon.Core
import Lirafon.Detail
import Lirafon.PlayerState
import Lirafon.Widgets

QtObject {
    id: player

    required property double postId
    required property double trackIndex
    property bool queued: false

    readonly property PostDetailState post: PostDetailState { postId: player.postId }
    readonly property Holder track: Holder { provider: "nowPlayingProvider" }
    readonly property Holder state: Holder { provider: "playbackStateProvider" }
    readonly property Holder position: Holder { provider: "playerPositionProvider" }
    readonly property bool postRead: post.hasTracks
    readonly property bool playing: !!track.value && track.value.postId === postId
                                    && track.value.trackIndex === trackIndex && !!state.value && state.value.playing
    readonly property real positionMs: position.value ? position.value.positionMs : 0

    function queue() {
        PlayActions.playTrack(postId, post.queue, trackIndex)
        queued = true
    }
    function seek(ms) { PlayActions.seek(ms) }
}
)",
                      QUrl(QStringLiteral("qrc:/screenshot/Play.qml")));
    // Both are required properties, so creation fails unless they are given here. They go in as
    // double, the number type of QML, which holds whole numbers exactly up to 2 to the power of
    // 53.
    std::unique_ptr<QObject> player(component.createWithInitialProperties(
        {{QStringLiteral("postId"), double(play.postId)}, {QStringLiteral("trackIndex"), double(play.trackIndex)}}));
    if (!player) {
        *reason = component.errorString();
        return false;
    }
    if (!QTest::qWaitFor([&player] { return player->property("postRead").toBool(); }, 30000)) {
        *reason = QStringLiteral("the post has no tracks to play");
        return false;
    }
    QMetaObject::invokeMethod(player.get(), "queue");
    // playing needs the post id and the track index to match and the player to be running, so
    // another track that happens to play does not pass for the asked one.
    if (!QTest::qWaitFor([&player] { return player->property("playing").toBool(); }, 30000)) {
        *reason = QStringLiteral("the track does not play");
        return false;
    }
    if (play.atMs < 0)
        return true;
    // A QML function's parameter without a type is a QVariant to the meta-object system, so the
    // argument is wrapped as one to match seek().
    QMetaObject::invokeMethod(player.get(), "seek", Q_ARG(QVariant, double(play.atMs)));
    // The test is for at least the position, since the track plays on: with 42000 asked for, a
    // reading of 42250 passes.
    if (!QTest::qWaitFor([&player, &play] { return player->property("positionMs").toDouble() >= double(play.atMs); }, 30000)) {
        *reason = QStringLiteral("the track does not reach the asked position");
        return false;
    }
    return true;
}

// Downloads a post, or one track of it, through the client's download actions without the
// quality question, then waits until the downloads have finished (or, over a paced service, have
// started); false with the reason when they do not.
bool downloadTracks(QQuickItem* root, const ScreenshotRequest::Download& download, bool waitForEnd, QString* reason)
{
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(
import QtQuick
import Lirafon.Core
import Lirafon.Detail
import Lirafon.Widgets

QtObject {
    id: downloads

    required property Item view
    required property double postId
    // -1 for the whole post.
    required property int trackIndex

    readonly property PostDetailState post: PostDetailState { postId: downloads.postId }
    readonly property Holder ask: Holder { provider: "askDownloadQualityProvider" }
    readonly property Holder rows: Holder { provider: "downloadsProvider" }
    readonly property bool postRead: post.hasTracks && !!ask.controller
    // How many rows of the post the downloads make, once started.
    property int wanted: 0
    readonly property var ofPost: rows.value ? rows.value.filter(row => row.postId === postId) : []
    readonly property bool started: wanted > 0 && ofPost.length >= wanted
                                    && ofPost.every(row => DownloadRows.isRunning(row) || DownloadRows.isFinished(row)
                                                           || DownloadRows.isFailed(row))
    readonly property bool ended: wanted > 0 && ofPost.length >= wanted
                                  && ofPost.every(row => DownloadRows.isFinished(row) || DownloadRows.isFailed(row))

    function start() {
        ask.controller.set(false)
        wanted = trackIndex < 0 ? post.queue.rowCount() : 1
        if (trackIndex < 0)
            DownloadActions.downloadAll(view, post.queue, post.albumFolder)
        else
            DownloadActions.downloadTrack(view, post.queue.data(post.queue.index(trackIndex, 0), 256))
    }
}
)",
                      QUrl(QStringLiteral("qrc:/screenshot/Download.qml")));
    // An absent track index becomes -1, on which the QML start() downloads the whole post and sets
    // wanted to its number of rows; for 1001:0 the index is 0 and wanted is 1.
    std::unique_ptr<QObject> downloads(component.createWithInitialProperties(
        {{QStringLiteral("view"), QVariant::fromValue(root)},
         {QStringLiteral("postId"), double(download.postId)},
         {QStringLiteral("trackIndex"), download.trackIndex ? int(*download.trackIndex) : -1}}));
    if (!downloads) {
        *reason = component.errorString();
        return false;
    }
    // postRead covers both things that the QML start() uses: the post's tracks and the controller
    // of the quality question, which it switches off first because nobody is there to answer.
    if (!QTest::qWaitFor([&downloads] { return downloads->property("postRead").toBool(); }, 30000)) {
        *reason = QStringLiteral("the post has no tracks to download");
        return false;
    }
    QMetaObject::invokeMethod(downloads.get(), "start");
    // These are names of properties in the QML above. Both hold only once the post has at least
    // wanted rows, so a list that fills row by row does not end the wait early: with 12 tracks, 11
    // finished rows are not enough. started accepts finished rows too, as a short file may be done
    // before the first look, and a failed row satisfies either.
    const char* const awaited = waitForEnd ? "ended" : "started";
    if (!QTest::qWaitFor([&downloads, awaited] { return downloads->property(awaited).toBool(); }, 120000)) {
        *reason = QStringLiteral("the downloads do not ") + (waitForEnd ? QStringLiteral("end") : QStringLiteral("start"));
        return false;
    }
    return true;
}

// Scans the music folders of the preferences (or the default ones) as the device-music page's
// "شروع اسکن" does, and waits until the scan has ended; false when it does not end.
bool scanMusic(QQuickItem* root)
{
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(
import QtQuick
import Lirafon.Offline

QtObject {
    id: scan

    readonly property OfflineScreenState music: OfflineScreenState {}
    property bool started: false
    readonly property bool ended: started && !music.scanning

    readonly property Connections progress: Connections {
        target: scan.music
        function onProgressChanged() {
            if (scan.music.scanning)
                scan.started = true
        }
    }
    function start() { music.startScan(false) }
}
)",
                      QUrl(QStringLiteral("qrc:/screenshot/Scan.qml")));
    const std::unique_ptr<QObject> scan(component.create());
    if (!scan)
        return false;
    // ended needs started, which turns true only on a progress signal that comes while scanning;
    // otherwise the idle state before the scan would already read as its end.
    QMetaObject::invokeMethod(scan.get(), "start");
    return QTest::qWaitFor([&scan] { return scan->property("ended").toBool(); }, 120000);
}

// Has the service refuse the configuration and the client load it again: it runs on its stored
// copy, in offline mode. False when the client does not go offline.
bool goOffline(QQuickItem* root, const QString& site)
{
    QNetworkAccessManager network;
    QNetworkRequest control(QUrl(site + QStringLiteral("/__control/fail")));
    control.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body = R"({"path": "/app/config", "status": 503})";
    QNetworkReply* reply = network.post(control, body);
    // The service must have taken the order before the client reloads, as an earlier reload could
    // still get the configuration. The error is looked at only when the reply has finished in
    // time.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000) || reply->error() != QNetworkReply::NoError)
        return false;
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(
import QtQuick
import Lirafon.Core

QtObject {
    readonly property Holder config: Holder { provider: "appConfigProvider" }
    readonly property Holder offline: Holder { provider: "offlineModeProvider" }
    readonly property bool isOffline: offline.value === true
    function reload() { config.refresh() }
}
)",
                      QUrl(QStringLiteral("qrc:/screenshot/Offline.qml")));
    const std::unique_ptr<QObject> state(component.create());
    if (!state)
        return false;
    QMetaObject::invokeMethod(state.get(), "reload");
    return QTest::qWaitFor([&state] { return state->property("isOffline").toBool(); }, 30000);
}

} // namespace

// 1001 gives post 1001 without a track, which stands for the whole post, and 1001:0 gives its
// track 0. Text such as 1001: or -5 gives nothing.
std::optional<ScreenshotRequest::Download> parseDownload(const QString& text)
{
    const auto match = QRegularExpression(QStringLiteral("^(\\d+)(?::(\\d+))?$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ScreenshotRequest::Download download;
    download.postId = match.captured(1).toLongLong();
    // Track 0 is a valid choice, so a missing index stays an empty optional instead of becoming 0.
    if (match.hasCaptured(2))
        download.trackIndex = match.captured(2).toLongLong();
    return download;
}

std::optional<ScreenshotRequest::Play> parsePlay(const QString& text)
{
    const auto match = QRegularExpression(QStringLiteral("^(\\d+):(\\d+)(?:@(\\d+(?:\\.\\d+)?))?$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ScreenshotRequest::Play play;
    play.postId = match.captured(1).toLongLong();
    play.trackIndex = match.captured(2).toLongLong();
    if (match.hasCaptured(3))
        play.atMs = qint64(match.captured(3).toDouble() * 1000);
    return play;
}

Screenshooter::Screenshooter(ScreenshotRequest request) : m_request(std::move(request)) {}

Screenshooter::~Screenshooter()
{
    LirafonViewControllerDestroy(m_controller);
}

QQuickView* Screenshooter::view() const
{
    return reinterpret_cast<QQuickView*>(LirafonViewControllerGetView(m_controller));
}

// The first step that fails ends the start, with its reason in error unless that is null. A
// start-up that does not settle is fatal only when a sign-in is asked for; the other requests are
// tried all the same.
bool Screenshooter::start(QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    EngineProject project = EngineProject::forDataFolder("data");
    project.appLibraryPath = m_request.appLibrary.toStdString();
    project.assetsPath = m_request.assetsPath.toStdString();
    LirafonEngineRef engine = LirafonEngineCreate(&project.describe());
    if (!engine)
        return fail(QStringLiteral("the application library does not load"));
    m_controller = LirafonViewControllerCreate(m_request.size.width(), m_request.size.height(), engine);
    if (!m_controller)
        return fail(QStringLiteral("no view of that size can be made"));
    RegisterNativePlugins(LirafonViewControllerGetEngine(m_controller));
    // Set after the plugins are registered, so this handler is the last one given for the window
    // manager's channel; the client's own window size would otherwise reach the view.
    lirafon::Channels::instance().setHandler(QString::fromLatin1(lirafon::plugins::kWindowManager), fixedSizeWindow(view()));
    view()->resize(m_request.size);
    // The pointer rests outside the window: a picture shows no hover and no tooltip.
    QCursor::setPos(-1000, -1000);
    view()->show();

    if (!QTest::qWaitFor([this] { return view()->rootObject() != nullptr; }, 30000))
        return fail(QStringLiteral("the client shows no root view"));
    // The client's start-up (the splash page) runs first, then the sign-in and the route; a
    // route asked for before the start has settled would be redirected by it later.
    if ((m_request.signIn || !m_request.route.isEmpty() || m_request.play || m_request.download || m_request.offline
         || m_request.scanMusic)
        && !waitForSignInState(view()->rootObject())
        && m_request.signIn)
        return fail(QStringLiteral("the client's start-up does not settle who is signed in"));
    // Signing in precedes the route because the router keeps some locations, such as the library,
    // from a user who is not signed in.
    if (m_request.signIn) {
        QString reason;
        if (!signInAsDemoUser(view()->rootObject(), &reason))
            return fail(QStringLiteral("the demo account does not sign in: ") + reason);
    }
    // Comes before the offline step, since the files are fetched from the service.
    if (m_request.download) {
        QString reason;
        if (!downloadTracks(view()->rootObject(), *m_request.download, m_request.waitForDownloads, &reason))
            return fail(QStringLiteral("the download does not go through: ") + reason);
    }
    if (m_request.scanMusic && !scanMusic(view()->rootObject()))
        return fail(QStringLiteral("the scan of the music folders does not end"));
    // Comes before playing and the route, so both already meet the client in offline mode.
    if (m_request.offline && !goOffline(view()->rootObject(), qEnvironmentVariable("LIRAFON_SITE_URL")))
        return fail(QStringLiteral("the client does not go offline"));
    // Playing opens the player, so the route follows it and has the last word on what is shown.
    if (m_request.play) {
        QString reason;
        if (!play(*m_request.play, &reason))
            return fail(QStringLiteral("the track does not play: ") + reason);
    }
    if (!m_request.route.isEmpty()) {
        if (!goTo(m_request.route))
            return fail(QStringLiteral("the client has no router to go to ") + m_request.route);
    }
    // Gives pages and animations time to finish; qWait() keeps processing events, where a plain
    // sleep would freeze them.
    QTest::qWait(m_request.settleMs);
    for (const QString& name : m_request.clicks) {
        // Each name is looked up only when its turn comes, because a click may bring up the next
        // item: the first name can open a menu that holds the second.
        QQuickItem* item = shownItem(view()->contentItem(), name);
        if (!item)
            return fail(QStringLiteral("nothing shown is named ") + name);
        // The click lands on the item's centre in window coordinates: an unscaled item of 40 by 20
        // at (100, 200) is clicked at (120, 210).
        QTest::mouseClick(view(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QTest::qWait(m_request.settleMs);
    }
    return true;
}

QImage Screenshooter::grab() const
{
    // The image is in device pixels: a window of 900 by 600 at a pixel ratio of 2 gives 1800 by
    // 1200.
    return view()->grabWindow();
}

bool Screenshooter::goTo(const QString& location)
{
    // The leading colons pick the free function above; without them the name would find this
    // member, which takes no root item.
    return ::goTo(view()->rootObject(), location);
}

bool Screenshooter::play(const ScreenshotRequest::Play& play, QString* error)
{
    // playTrack() writes through its pointer without a check, so it gets a string of its own and
    // error may be null.
    QString reason;
    if (playTrack(view()->rootObject(), play, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}
