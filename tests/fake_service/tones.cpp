#include "tones.h"

#include "generated_audio.h"

#include <QHash>

namespace fake {

namespace {

constexpr double kToneSeconds = 30;
// Low rate and one channel keep a tone near 1.3 MB.
constexpr lirafon::test::AudioFormat kToneFormat{22050, 1};

} // namespace

bool isToneAudio(const QString& mediaPath)
{
    return mediaPath.startsWith(QStringLiteral("audio/")) || mediaPath.startsWith(QStringLiteral("download/"));
}

QByteArray toneAudio(const QString& mediaPath)
{
    // A pitch between 220 and 660 Hz, so that neighbouring tracks sound apart.
    const double frequency = 220 + double(qHash(mediaPath, 0) % 441);
    return lirafon::test::wavBytes(lirafon::test::sine(kToneSeconds, frequency, 0.3, kToneFormat));
}

} // namespace fake
