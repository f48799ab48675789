// Tracks for the player's views: tracks of the service with generated streams of a chosen length
// and lyric, and a file of this computer, played through the real handler until they sound.
#pragma once

#include "../catalog_window.h"

#include "services/audio/queue_entry.h"

namespace lirafon::test {

inline constexpr qint64 kPlayerPost = 9001;

// Serves track `index` of the test post: a tone of `seconds`, with the lyric.
inline void serveTrack(HandlerFixture& fixture, qint64 index, int seconds, const QString& lyric = {})
{
    const QString stream = fixture.stream(QStringLiteral("track-%1.wav").arg(index), sine(seconds, 440, 0.2));
    QJsonObject track = serviceTrack(kPlayerPost, index, QStringLiteral("آهنگ %1").arg(index), {{"128", stream}}, seconds, lyric);
    track.insert(QStringLiteral("genre"), QStringLiteral("پاپ"));
    fixture.serveTracks({track});
}

// Plays a track the test served and waits until it sounds.
inline void playServed(HandlerFixture& fixture, qint64 index)
{
    fixture.handler->playTrack(kPlayerPost, index);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.handler->playbackState().value().playing && fixture.handler->trackStream().value(), 15000);
}

// Plays a generated file of this computer and waits until it sounds.
inline void playLocalFile(HandlerFixture& fixture)
{
    const QString path = fixture.localFile(QStringLiteral("local.wav"), sine(20, 330, 0.2));
    fixture.handler->playDeviceTracks({QueueEntry::fromDevice(QStringLiteral("فایل من"), {}, {}, path)}, 0);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.handler->playbackState().value().playing && fixture.handler->trackStream().value(), 15000);
}

// The value of a text of PlayerTexts.
inline QString playerText(CatalogWindow& window, const char* name)
{
    const std::unique_ptr<QObject> reader =
        window.window->create(QByteArray("import QtQml\nimport Lirafon.Widgets\nQtObject { readonly property string text: PlayerTexts.") + name + " }");
    return reader ? reader->property("text").toString() : QString();
}

} // namespace lirafon::test
