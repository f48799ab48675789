#include "screenshooter.h"

#include "../../host/common/engine_project.h"
#include "../../host/common/native_plugins.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>
#include <lirafon/plugin_contract.h>

#include <QDeadlineTimer>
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
    const QPointer<QQuickView> window = view;
    const auto nothing = [](const QVariant&) -> QVariant { return {}; };
    channel->on(QStringLiteral("ensureInitialized"), nothing);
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
    return instance && QMetaObject::invokeMethod(instance, "go", Q_ARG(QString, location), Q_ARG(QVariant, QVariant()));
}

// Waits until the client's start-up has settled who is signed in (its splash page restores the
// stored session once the configuration is at hand); false when it does not within the bound, as
// when no configuration can be had.
bool waitForSignInState(QQuickItem* root)
{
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
    if (!QTest::qWaitFor([&player] { return player->property("playing").toBool(); }, 30000)) {
        *reason = QStringLiteral("the track does not play");
        return false;
    }
    if (play.atMs < 0)
        return true;
    QMetaObject::invokeMethod(player.get(), "seek", Q_ARG(QVariant, double(play.atMs)));
    if (!QTest::qWaitFor([&player, &play] { return player->property("positionMs").toDouble() >= double(play.atMs); }, 30000)) {
        *reason = QStringLiteral("the track does not reach the asked position");
        return false;
    }
    return true;
}

} // namespace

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
    lirafon::Channels::instance().setHandler(QString::fromLatin1(lirafon::plugins::kWindowManager), fixedSizeWindow(view()));
    view()->resize(m_request.size);
    view()->show();

    if (!QTest::qWaitFor([this] { return view()->rootObject() != nullptr; }, 30000))
        return fail(QStringLiteral("the client shows no root view"));
    // The client's start-up (the splash page) runs first, then the sign-in and the route; a
    // route asked for before the start has settled would be redirected by it later.
    if ((m_request.signIn || !m_request.route.isEmpty() || m_request.play) && !waitForSignInState(view()->rootObject())
        && m_request.signIn)
        return fail(QStringLiteral("the client's start-up does not settle who is signed in"));
    if (m_request.signIn) {
        QString reason;
        if (!signInAsDemoUser(view()->rootObject(), &reason))
            return fail(QStringLiteral("the demo account does not sign in: ") + reason);
    }
    if (m_request.play) {
        QString reason;
        if (!play(*m_request.play, &reason))
            return fail(QStringLiteral("the track does not play: ") + reason);
    }
    if (!m_request.route.isEmpty()) {
        if (!goTo(m_request.route))
            return fail(QStringLiteral("the client has no router to go to ") + m_request.route);
    }
    QTest::qWait(m_request.settleMs);
    for (const QString& name : m_request.clicks) {
        QQuickItem* item = shownItem(view()->contentItem(), name);
        if (!item)
            return fail(QStringLiteral("nothing shown is named ") + name);
        QTest::mouseClick(view(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QTest::qWait(m_request.settleMs);
    }
    return true;
}

QImage Screenshooter::grab() const
{
    return view()->grabWindow();
}

bool Screenshooter::goTo(const QString& location)
{
    return ::goTo(view()->rootObject(), location);
}

bool Screenshooter::play(const ScreenshotRequest::Play& play, QString* error)
{
    QString reason;
    if (playTrack(view()->rootObject(), play, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}
