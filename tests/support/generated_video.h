// Video files made for a test by ffmpeg: a moving test pattern with a tone, 4 s long, of one
// picture size per file; an audio-only file; and a text file under a video's name.
#pragma once

#include <QFile>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lirafon::test {

inline bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// An .mp4 (H.264 and AAC) or a .webm (VP8 and Vorbis), by the path's ending.
inline bool writeTestVideo(const QString& path, QSize size, int seconds = 4)
{
    const QString pattern = QStringLiteral("testsrc2=size=%1x%2:rate=25:duration=%3").arg(size.width()).arg(size.height()).arg(seconds);
    const QString tone = QStringLiteral("sine=frequency=440:duration=%1").arg(seconds);
    QStringList arguments{"-f", "lavfi", "-i", pattern, "-f", "lavfi", "-i", tone, "-shortest", "-pix_fmt", "yuv420p"};
    if (path.endsWith(QStringLiteral(".webm")))
        arguments += QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "1M", "-c:a", "libvorbis"};
    else
        arguments += QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-movflags", "+faststart"};
    return runFfmpeg(arguments << path);
}

inline bool writeTestAudio(const QString& path, int seconds = 4)
{
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:a", "aac", path});
}

inline bool writeTextFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace lirafon::test
