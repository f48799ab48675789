// The post page of a post whose music videos a test chooses, in the client's root view with the
// real audio handler, and the music-video page its card opens: the videos are files ffmpeg made
// for the test, served by the fake service, and played by libmpv without a sound device.
#pragma once

#include "../catalog_window.h"

#include "await.h"
#include "client_harness.h"
#include "generated_video.h"

#include "features/detail/video_player_screen/video_player_state.h"
#include "features/detail/video_player_screen/video_player_texts.h"
#include "services/video/mpv_video_player.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace lirafon::test {

// A post with tracks (so its page stays) whose videos the tests replace.
inline constexpr qint64 kVideoPost = 1021;

inline QString videoText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A video source of the post: a path below the service's /media/, or any other address.
inline QJsonObject videoEntry(const QString& quality, const QString& url)
{
    return {{"quality", quality}, {"url", url}};
}

// The demo catalog with the post's videos replaced.
inline QJsonObject catalogWithVideos(const QJsonArray& videos)
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo catalog");
    QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray posts = catalog.value("posts").toArray();
    for (qsizetype i = 0; i < posts.size(); ++i) {
        QJsonObject post = posts[i].toObject();
        if (post.value("id").toInteger() == kVideoPost) {
            post.insert("video", videos);
            posts[i] = post;
        }
    }
    catalog.insert("posts", posts);
    return catalog;
}

class VideoWindow {
public:
    // The page of the post with these videos, with its tracks' music playing when asked.
    VideoWindow(HandlerFixture& fixture, const QJsonArray& videos, bool musicPlaying = true, QSize size = {1280, 860})
        : fixture(fixture)
    {
        fixture.serve(QStringLiteral("catalog"), catalogWithVideos(videos));
        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        window = std::make_unique<CatalogWindow>(fixture, QStringLiteral("/home"), size, std::move(extra));
        if (musicPlaying) {
            test::await(fixture.handler->playTrack(kVideoPost, 0));
            if (!QTest::qWaitFor([&fixture] { return fixture.handler->playbackState().value().playing; }, 10000))
                qWarning() << "the music did not start";
        }
        window->router()->push(QStringLiteral("/post/%1").arg(kVideoPost));
        if (!QTest::qWaitFor([this] { return window->find(QStringLiteral("postBody")) != nullptr; }, 10000))
            qWarning() << "the post's body did not show";
        window->settle();
    }

    QQuickItem* card() { return window->find(QStringLiteral("musicVideoCard")); }

    // Taps the card and waits for the music-video page.
    bool openVideo()
    {
        QQuickItem* shown = card();
        if (!shown)
            return false;
        // The card sits below the tracks: bring it into the page's view first.
        if (auto* body = window->find(QStringLiteral("postBody"))) {
            const qreal top = shown->mapToItem(body->childItems().value(0), QPointF()).y();
            body->setProperty("contentY", std::max(0.0, top - 100));
        }
        window->click(shown);
        return QTest::qWaitFor([this] { return screen() != nullptr; }, 5000);
    }

    QQuickItem* screen() { return window->find(QStringLiteral("videoPlayerScreen")); }
    VideoPlayerState* state()
    {
        QQuickItem* page = screen();
        return page ? qobject_cast<VideoPlayerState*>(page->property("video").value<QObject*>()) : nullptr;
    }
    bool waitReady(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([this] { return state() && state()->ready(); }, timeoutMs);
    }
    // Items of the page's popups as well as of its pages.
    QQuickItem* findAnywhere(const QString& name) { return CatalogWindow::find(window->window->view().contentItem(), name); }

    // The media paths below /media/video/ the service was asked for since the reset.
    QStringList videoRequests()
    {
        QStringList paths;
        for (const QJsonValue& path : fixture.service->control(QStringLiteral("media-requests")).toArray()) {
            if (path.toString().startsWith(QStringLiteral("video/")))
                paths.append(path.toString());
        }
        return paths;
    }

    bool musicPlaying() { return fixture.handler->playbackState().value().playing; }

    HandlerFixture& fixture;
    std::unique_ptr<CatalogWindow> window;
};

} // namespace lirafon::test
