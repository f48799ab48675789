// The gap between two tracks, in samples. One signal (seeded noise, whose lag against itself is
// unambiguous) is cut at a sample into a long track A and a short track B, written as WAV, FLAC,
// Opus and tagged MP3, and queued through the audio handler as files of this computer; libmpv
// writes what would be heard to a WAV file (ao=pcm). The output's lag against the continuous
// signal is measured before the cut and after it: the difference is the number of samples
// inserted (negative: dropped) at the step. Goal: 0 for pairs of one format, and the output
// opened once: every opening writes a WAV header (and, appending, every closing writes one at the
// end), so a header with audio after it other than the first is the output opened again, which
// is a gap on a real device.
//
// ao=pcm writes as fast as it decodes, so A is long enough that B is appended before A ends; the
// run says whether the step came by the player moving on ("gapless") or by a reload.
//
// bench_playback_gap [--keep DIR]
#include "api_session.h"
#include "generated_audio.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/network/api_client.h"
#include "core/platform/client_files.h"
#include "data/repositories/player_repository.h"
#include "services/audio/mpv_audio_player.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/mpv/mpv_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

using namespace lirafon;

constexpr int kRate = 44100;
constexpr double kFirstSeconds = 40.0;
constexpr double kSecondSeconds = 6.0;
constexpr int kWindow = 8192;   // frames compared
constexpr int kSearch = 6000;   // frames of lag searched either way

struct Format {
    const char* name;
    const char* extension;
    QStringList encoder;
};

const QList<Format>& formats()
{
    static const QList<Format> all = {
        {"WAV", "wav", {}},
        {"FLAC", "flac", {"-c:a", "flac"}},
        {"Opus", "opus", {"-c:a", "libopus", "-b:a", "160k"}},
        {"MP3 (tagged)", "mp3",
         {"-c:a", "libmp3lame", "-b:a", "192k", "-id3v2_version", "3", "-metadata", "title=نمونه", "-metadata",
          "artist=سنجه"}},
    };
    return all;
}

bool encode(const QString& wav, const QString& out, const QStringList& encoder)
{
    if (encoder.isEmpty())
        return QFile::copy(wav, out);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y", "-i", wav} + encoder + QStringList{out});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// The left channel of interleaved stereo samples, as numbers.
std::vector<double> left(const test::Samples& samples)
{
    std::vector<double> channel(samples.size() / 2);
    for (std::size_t i = 0; i < channel.size(); ++i)
        channel[i] = samples[2 * i];
    return channel;
}

// The lag of `output` against `reference` around the reference frame `at`: the shift of the
// output at which the window matches best.
int lagAround(const std::vector<double>& reference, const std::vector<double>& output, int at)
{
    int best = 0;
    double bestScore = -1;
    for (int lag = -kSearch; lag <= kSearch; ++lag) {
        if (at + lag < 0 || std::size_t(at + lag + kWindow) > output.size())
            continue;
        double product = 0, energy = 0;
        for (int i = 0; i < kWindow; ++i) {
            product += reference[at + i] * output[at + lag + i];
            energy += output[at + lag + i] * output[at + lag + i];
        }
        const double score = energy > 0 ? product / std::sqrt(energy) : 0;
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

QCoro::Task<std::optional<OfflineTrack>> noCopy(qint64, qint64)
{
    co_return std::nullopt;
}

struct Result {
    int inserted = 0;
    int openings = 0;
    bool gapless = false;
    bool ok = false;
};

Result measure(const QString& first, const QString& second, const QString& heard, const std::vector<double>& reference,
               int cut, const std::shared_ptr<ApiClient>& client)
{
    QFile::remove(heard);
    AudioHandlerOptions options;
    options.playerFactory = [heard] {
        return MpvAudioPlayer::create({{"ao", "pcm"},
                                       {"ao-pcm-file", heard.toUtf8()},
                                       {"ao-pcm-waveheader", "yes"},
                                       {"ao-pcm-append", "yes"},
                                       {"audio-format", "s16"},
                                       {"audio-samplerate", QByteArray::number(kRate)},
                                       {"audio-channels", "stereo"}});
    };
    options.clock = std::make_shared<test::ManualClock>();
    auto handler = std::make_unique<OrvelAudioHandler>(noCopy, std::make_shared<PlayerRepository>(client), std::move(options));
    int loads = 0;
    QObject::connect(handler->preparingStream().signal(), &SubjectSignal::added, handler.get(),
                     [&] { loads += handler->preparingStream().value() ? 1 : 0; });
    bool ended = false;
    QObject::connect(handler->playbackState().signal(), &SubjectSignal::added, handler.get(), [&] {
        ended = ended || handler->playbackState().value().processingState == ProcessingState::completed;
    });

    Result result;
    bool started = false;
    [](OrvelAudioHandler* handler, QList<QueueEntry> entries, bool* started) -> QCoro::Task<> {
        *started = co_await handler->playDeviceTracks(std::move(entries), 0);
    }(handler.get(),
      {QueueEntry::fromDevice(QStringLiteral("A"), {}, {}, first), QueueEntry::fromDevice(QStringLiteral("B"), {}, {}, second)},
      &started);
    if (!QTest::qWaitFor([&] { return ended; }, 300000) || !started)
        return result;
    // The output file is complete once libmpv has closed it, on a thread of its own.
    handler.reset();
    if (!QTest::qWaitFor([] { return MpvClient::liveHandles() == 0; }, 60000))
        return result;

    QFile file(heard);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray written = file.readAll();
    for (qsizetype at = written.indexOf("RIFF"); at >= 0; at = written.indexOf("RIFF", at + 1)) {
        // The header a closing appends ends the file.
        if (written.size() - at > 4096)
            ++result.openings;
    }
    const std::vector<double> output = left(test::readWavSamples(heard));
    const int before = lagAround(reference, output, cut - kRate);
    const int after = lagAround(reference, output, cut + kRate);
    result.inserted = after - before;
    result.gapless = loads == 1;
    result.ok = true;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    lirafon::test::isolateEnvironment();
    QCoreApplication application(argc, argv);
    // The queue asks the service for more tracks; here nothing answers, at once.
    test::makeKeychainUnreachable();
    Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:9"), false});
    const auto client = ApiClient::create(test::freshTokenStorage());
    QTemporaryDir work;
    QString folder = work.path();
    if (const int keep = application.arguments().indexOf(QStringLiteral("--keep")); keep > 0)
        folder = application.arguments().value(keep + 1);
    QDir().mkpath(folder);
    ClientFiles::instance().allowFolder(folder);

    const test::Sound signal = test::noise(kFirstSeconds + kSecondSeconds, 1403, 0.4, {kRate, 2});
    // A cut that falls on no codec's frame boundary.
    const int cut = int(kFirstSeconds * kRate) + 331;
    const test::Sound first{test::Samples(signal.samples.begin(), signal.samples.begin() + 2 * cut), signal.format};
    const test::Sound second{test::Samples(signal.samples.begin() + 2 * cut, signal.samples.end()), signal.format};
    test::writeWav(folder + QStringLiteral("/source-a.wav"), first);
    test::writeWav(folder + QStringLiteral("/source-b.wav"), second);
    const std::vector<double> reference = left(signal.samples);

    std::printf("%-14s %-10s %-9s %s\n", "format", "inserted", "openings", "step");
    for (const Format& format : formats()) {
        const QString a = folder + QStringLiteral("/a.") + QLatin1String(format.extension);
        const QString b = folder + QStringLiteral("/b.") + QLatin1String(format.extension);
        if (!encode(folder + QStringLiteral("/source-a.wav"), a, format.encoder)
            || !encode(folder + QStringLiteral("/source-b.wav"), b, format.encoder)) {
            std::printf("%-14s cannot be encoded (is ffmpeg installed?)\n", format.name);
            continue;
        }
        const Result result = measure(a, b, folder + QStringLiteral("/heard-") + QLatin1String(format.extension) + QStringLiteral(".wav"),
                                      reference, cut, client);
        if (!result.ok) {
            std::printf("%-14s did not play through\n", format.name);
            continue;
        }
        std::printf("%-14s %-10d %-9d %s\n", format.name, result.inserted, result.openings,
                    result.gapless ? "gapless" : "reload");
    }
    return 0;
}
