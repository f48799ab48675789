// From a tap to the first audio: the handler's playTrack of a track of the local fake service
// (the track request, the choice of stream, the load) until libmpv is ready to play it, against a
// bare libmpv handle loading the same stream address until its PLAYBACK_RESTART, alternated in one
// run so that a busy machine slows both alike. Medians of the runs. Goal: at most 2x the bare load.
//
// bench_playback_tap [runs]
#include "api_session.h"
#include "fake_service_process.h"
#include "generated_audio.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/network/api_client.h"
#include "data/repositories/player_repository.h"
#include "services/audio/mpv_audio_player.h"
#include "services/audio/orvel_audio_handler.h"

#include <mpv/client.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace {

using namespace lirafon;

QCoro::Task<std::optional<OfflineTrack>> noCopy(qint64, qint64)
{
    co_return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Until the handler's player tells its first position of the new track, which it asks libmpv for
// at PLAYBACK_RESTART. The wait is an event loop that ends at that signal (QTest's waits poll in
// steps of 10 ms, too coarse here).
double handlerRun(OrvelAudioHandler& handler)
{
    QEventLoop loop;
    bool ready = false;
    const QMetaObject::Connection connection = QObject::connect(&handler.player(), &AudioPlayer::positionChanged, [&] {
        ready = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    [](OrvelAudioHandler* handler) -> QCoro::Task<> { co_await handler->playTrack(1, 0); }(&handler);
    if (!ready)
        loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    handler.existingPlayer()->stop();
    QTest::qWait(50);
    return ready ? ms : -1;
}

double bareRun(mpv_handle* mpv, const QByteArray& url)
{
    QElapsedTimer timer;
    timer.start();
    const char* load[] = {"loadfile", url.constData(), "replace", nullptr};
    mpv_command_async(mpv, 0, load);
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv, 30);
        if (event->event_id == MPV_EVENT_NONE)
            return -1;
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART)
            break;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv, stop);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    test::isolateEnvironment();
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

    QTemporaryDir media;
    test::writeWav(media.filePath(QStringLiteral("tone.wav")), test::noise(30, 7, 0.3, {44100, 2}));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-i", media.filePath(QStringLiteral("tone.wav")), "-c:a",
                                            "libmp3lame", "-b:a", "192k", media.filePath(QStringLiteral("tone.mp3"))});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg cannot encode the stream\n");
        return 1;
    }

    test::makeKeychainUnreachable();
    test::FakeServiceProcess service(QStringLiteral(LIRAFON_DEMO_FIXTURES), media.path());
    Env::set(Env{Flavor::dev, service.siteUrl(), false});
    QJsonObject track{{"post_id", 1}, {"track_index", 0}, {"title", "سنجه"}, {"duration", 30}, {"playable", true},
                      {"playback", QJsonObject{{"low", "/media/tone.mp3"}}}};
    service.control(QStringLiteral("fixture"), {{"name", "player_tracks"}, {"value", QJsonObject{{"1:0", track}}}});
    service.control(QStringLiteral("fixture"), {{"name", "player_suggestions"}, {"value", QJsonArray()}});
    const QByteArray url = (service.siteUrl() + QStringLiteral("/media/tone.mp3")).toUtf8();

    AudioHandlerOptions options;
    options.playerFactory = [] { return MpvAudioPlayer::create({{"ao", "null"}}); };
    OrvelAudioHandler handler(noCopy, std::make_shared<PlayerRepository>(ApiClient::create(test::freshTokenStorage())),
                              std::move(options));

    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* bare = mpv_create();
    for (const auto& [name, value] : {std::pair{"vid", "no"}, {"idle", "yes"}, {"ao", "null"}, {"config", "no"}, {"terminal", "no"}})
        mpv_set_option_string(bare, name, value);
    mpv_initialize(bare);

    // A first run of each, not counted: libmpv opens its libraries and the connections warm up.
    handlerRun(handler);
    bareRun(bare, url);
    std::vector<double> viaHandler;
    std::vector<double> direct;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            viaHandler.push_back(handlerRun(handler));
            direct.push_back(bareRun(bare, url));
        } else {
            direct.push_back(bareRun(bare, url));
            viaHandler.push_back(handlerRun(handler));
        }
    }
    mpv_terminate_destroy(bare);
    if (std::count(viaHandler.begin(), viaHandler.end(), -1) || std::count(direct.begin(), direct.end(), -1)) {
        std::fprintf(stderr, "a run did not reach the first audio\n");
        return 1;
    }
    const double handlerMs = median(viaHandler);
    const double bareMs = median(direct);
    std::printf("runs %d: playTrack to first audio %.1f ms, bare libmpv load %.1f ms, ratio %.2f (goal at most 2)\n", runs,
                handlerMs, bareMs, handlerMs / bareMs);
    return 0;
}
