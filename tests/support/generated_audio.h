// Audio made by the tests themselves: WAV files of a tone or of seeded noise, and the samples of a
// WAV file read back (the player's PCM output is one).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace lirafon::test {

// With the defaults one second is 44100 frames, or 88200 samples, a frame being one sample for
// each channel.
struct AudioFormat {
    int sampleRate = 44100;
    int channels = 2;
};

// 16-bit PCM samples, interleaved.
using Samples = std::vector<std::int16_t>;

// Samples with the format they were made in.
struct Sound {
    Samples samples;
    AudioFormat format;
};

inline Sound sine(double seconds, double frequency, double amplitude = 0.5, AudioFormat format = {})
{
    // A part of a frame is cut off: 0.25 s at 44100 Hz gives 11025 frames.
    const auto frames = static_cast<std::size_t>(seconds * format.sampleRate);
    Samples samples(frames * format.channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto value = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * double(frame) / format.sampleRate)));
        // Every channel of a frame gets the same value, so the tone sits in the middle of a stereo
        // picture.
        for (int channel = 0; channel < format.channels; ++channel)
            samples[frame * format.channels + channel] = value;
    }
    return {std::move(samples), format};
}

// The generator starts from the seed alone, so the same arguments give the same samples again with
// the same standard library. Each sample is drawn on its own, so the channels differ from each
// other.
inline Sound noise(double seconds, std::uint32_t seed, double amplitude = 0.5, AudioFormat format = {})
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> spread(-amplitude, amplitude);
    Samples samples(static_cast<std::size_t>(seconds * format.sampleRate) * format.channels);
    for (auto& sample : samples)
        sample = static_cast<std::int16_t>(std::lround(spread(random) * 32767.0));
    return {std::move(samples), format};
}

// Builds the 44 bytes that precede the samples. WAV numbers are little-endian, so both helpers
// convert explicitly whatever the host's byte order.
inline QByteArray wavHeader(std::size_t dataBytes, AudioFormat format)
{
    QByteArray header;
    const auto put32 = [&header](std::uint32_t value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        header.append(bytes, 4);
    };
    const auto put16 = [&header](std::uint16_t value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        header.append(bytes, 2);
    };
    header.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(std::uint32_t(36 + dataBytes));
    header.append("WAVEfmt ");
    // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(1); // PCM
    put16(std::uint16_t(format.channels));
    put32(std::uint32_t(format.sampleRate));
    // Bytes per second, then bytes per frame: 176400 and 4 for the default format.
    put32(std::uint32_t(format.sampleRate * format.channels * 2));
    put16(std::uint16_t(format.channels * 2));
    put16(16);
    header.append("data");
    put32(std::uint32_t(dataBytes));
    return header;
}

inline QByteArray wavBytes(const Sound& sound)
{
    QByteArray wav = wavHeader(sound.samples.size() * 2, sound.format);
    for (const std::int16_t sample : sound.samples) {
        char bytes[2];
        qToLittleEndian(sample, bytes);
        wav.append(bytes, 2);
    }
    return wav;
}

// Throws on failure, so a test cannot go on with a missing file.
inline void writeWav(const QString& path, const Sound& sound)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wavBytes(sound)) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The samples after the first "data" chunk header of a WAV file (16-bit PCM).
inline Samples readWavSamples(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return {};
    Samples samples;
    // Skips the chunk's 4-byte name and 4-byte length. The length is not consulted: reading runs
    // to the end of the file, and an odd last byte is dropped.
    for (qsizetype at = data + 8; at + 1 < bytes.size(); at += 2)
        samples.push_back(qFromLittleEndian<std::int16_t>(bytes.constData() + at));
    return samples;
}

// The largest magnitude of the samples, 0 to 1.
inline double peak(const Samples& samples)
{
    // Held as int because the magnitude of -32768 does not fit 16 bits. No samples give 0.
    int largest = 0;
    for (const std::int16_t sample : samples)
        largest = std::max(largest, std::abs(int(sample)));
    return largest / 32767.0;
}

} // namespace lirafon::test
