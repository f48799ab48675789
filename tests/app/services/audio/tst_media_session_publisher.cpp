// What the media session is told, on its own: the controls follow the playing flag and the
// favourite, the player's state is mapped one to one while the repeat and shuffle modes stay, the
// queue becomes its media items in order, the current item carries its album and length when they
// are known, and the player's length is taken only for the item it belongs to and only when it
// differs.
#include "test_environment.h"

#include "services/audio/media_session_publisher.h"

#include <QtTest>

using namespace lirafon;
using std::chrono::milliseconds;

namespace {

// Adds only a public constructor to the session's base class, so the published values can be read
// without an audio handler or a player behind them.
class Session : public MediaSessionHandler {
public:
    Session() = default;
};

// Counts the values added to a stream while act runs. The connection has no receiver object and is
// therefore direct, so each addition made during the call is counted before act returns. It must
// be cut before the function returns, because the lambda refers to the local counter.
int addsOf(const SubjectSignal* signal, const std::function<void()>& act)
{
    int adds = 0;
    const QMetaObject::Connection counting = QObject::connect(signal, &SubjectSignal::added, [&adds] { ++adds; });
    act();
    QObject::disconnect(counting);
    return adds;
}

} // namespace

class TestMediaSessionPublisher : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MediaSessionPublisher> m_publisher;

    // Reads the state that was published last, so call it after the publishing step under test.
    const PlaybackState& state() const { return m_session->playbackState().value(); }

private slots:
    // Each data row gets a session and a publisher of its own, so no row sees an item, queue or
    // mode published by another.
    void init()
    {
        m_session = std::make_unique<Session>();
        m_publisher = std::make_unique<MediaSessionPublisher>(*m_session);
    }

    void theControlsFollowPlayingAndTheFavourite_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("middleAction");
        QTest::addColumn<QString>("favouriteIcon");
        // The playing flag decides the middle action and the favourite decides the icon. The
        // second and third rows differ only in the favourite, which must leave the action alone.
        QTest::newRow("paused") << false << false << "play" << "drawable/cv_favorite";
        QTest::newRow("playing") << true << false << "pause" << "drawable/cv_favorite";
        QTest::newRow("playing a favourite") << true << true << "pause" << "drawable/cv_favorite_on";
    }

    void theControlsFollowPlayingAndTheFavourite()
    {
        QFETCH(bool, playing);
        QFETCH(bool, favourite);
        QFETCH(QString, middleAction);
        QFETCH(QString, favouriteIcon);
        // Only the playing flag is set here; the other fields keep their defaults, as the controls
        // are what is checked.
        PlayerReading player;
        player.playing = playing;
        m_publisher->publishState(player, 1.0, favourite, 0);

        QStringList actions;
        for (const MediaControl& control : state().controls)
            actions.append(control.action);
        // The order matters as well as the content, since the compact view refers to controls by
        // position and the checks below pick them by index.
        QCOMPARE(actions, (QStringList{"skipToPrevious", middleAction, "skipToNext", "cv_toggle_favorite", "cv_stop_close"}));
        QCOMPARE(state().controls[3].icon, favouriteIcon);
        QCOMPARE(state().controls[3].label, QStringLiteral("علاقه‌مندی"));
        QCOMPARE(state().controls[4].label, QStringLiteral("بستن"));
        QCOMPARE(state().systemActions, (QList<MediaAction>{MediaAction::seek, MediaAction::seekForward, MediaAction::seekBackward}));
        // Positions 0, 1 and 2 are previous, play or pause, and next, so the favourite and close
        // controls stay out of the compact view.
        QCOMPARE(state().compactActionIndices, (QList<int>{0, 1, 2}));
        QCOMPARE(state().playing, playing);
    }

    void thePlayersStateIsToldAndTheModesStay_data()
    {
        // Both enums travel through the table as int and are cast back where they are used. A
        // queue index of -1 stands for no current entry.
        QTest::addColumn<int>("processing");
        QTest::addColumn<int>("published");
        QTest::addColumn<int>("queueIndex");
        using P = AudioPlayer::Processing;
        using S = ProcessingState;
        QTest::newRow("idle, nothing current") << int(P::idle) << int(S::idle) << -1;
        QTest::newRow("loading") << int(P::loading) << int(S::loading) << 0;
        QTest::newRow("buffering") << int(P::buffering) << int(S::buffering) << 2;
        QTest::newRow("ready") << int(P::ready) << int(S::ready) << 3;
        QTest::newRow("completed") << int(P::completed) << int(S::completed) << 4;
    }

    void thePlayersStateIsToldAndTheModesStay()
    {
        QFETCH(int, processing);
        QFETCH(int, published);
        QFETCH(int, queueIndex);
        // The modes are published first and differ from none, so a state published afterwards that
        // started from scratch would lose them.
        m_publisher->publishModes(RepeatMode::all, ShuffleMode::all);
        const PlayerReading player{true, AudioPlayer::Processing(processing), milliseconds(4200), milliseconds(9000), std::nullopt};
        m_publisher->publishState(player, 1.25, false, queueIndex);

        QCOMPARE(state().processingState, ProcessingState(published));
        QCOMPARE(state().position, milliseconds(4200));
        QCOMPARE(state().bufferedPosition, milliseconds(9000));
        QCOMPARE(state().speed, 1.25);
        // A negative index is published as no index at all. Zero is a real position and must come
        // through, which the loading row checks.
        QCOMPARE(state().queueIndex, queueIndex >= 0 ? std::optional(queueIndex) : std::nullopt);
        QCOMPARE(state().repeatMode, RepeatMode::all);
        QCOMPARE(state().shuffleMode, ShuffleMode::all);
    }

    void theQueueBecomesItsItemsInOrder()
    {
        // One service track and one device file, because their ids are built differently: post id
        // and track index for the first, the path behind "file:" for the second.
        const QList<QueueEntry> entries = {QueueEntry::bare(1520, 3),
                                           QueueEntry::fromDevice(QStringLiteral("ترانه"), QStringLiteral("خواننده"), {},
                                                                  QStringLiteral("/music/a.flac"))};
        m_publisher->publishQueue(entries);
        const QList<MediaItem>& items = m_session->queue().value();
        // QCOMPARE leaves the function when it fails, so the items below are read only if both are
        // there.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0], entries[0].toMediaItem());
        QCOMPARE(items[1].id, QStringLiteral("file:/music/a.flac"));
        QCOMPARE(items[1].artist, std::optional(QStringLiteral("خواننده")));

        // Published without an album or a length, the current item equals the entry's own item,
        // the same as in the queue.
        m_publisher->publishItem(entries[1]);
        QCOMPARE(m_session->mediaItem().value(), std::optional(entries[1].toMediaItem()));
        m_publisher->clearItem();
        QVERIFY(!m_session->mediaItem().value());
    }

    void theItemCarriesItsAlbumAndLength_data()
    {
        QTest::addColumn<QString>("album");
        QTest::addColumn<int>("lengthMs");
        QTest::addColumn<int>("itemMs"); // -1: none
        QTest::newRow("neither known") << QString() << -1 << -1;
        QTest::newRow("an album") << QStringLiteral("آلبوم") << -1 << -1;
        QTest::newRow("a length") << QString() << 95'500 << 95'500;
        // A length of zero is treated as unknown: the item gets no duration instead of one of 0
        // ms.
        QTest::newRow("a length of nothing") << QString() << 0 << -1;
    }

    void theItemCarriesItsAlbumAndLength()
    {
        QFETCH(QString, album);
        QFETCH(int, lengthMs);
        QFETCH(int, itemMs);
        // Only a negative number becomes no length. Zero is passed on as a length, so that it is
        // the publisher that has to drop it.
        const std::optional<milliseconds> length = lengthMs >= 0 ? std::optional(milliseconds(lengthMs)) : std::nullopt;
        m_publisher->publishItem(QueueEntry::bare(7, 1), album, length);
        const MediaItem item = *m_session->mediaItem().value();
        QCOMPARE(item.id, QStringLiteral("7:1"));
        // An empty album must be published as none, not as an empty text.
        QCOMPARE(item.album, album.isEmpty() ? std::nullopt : std::optional(album));
        QCOMPARE(item.duration, itemMs >= 0 ? std::optional(milliseconds(itemMs)) : std::nullopt);
    }

    void aLengthIsTakenOnlyWhenItDiffers_data()
    {
        // An itemSeconds of 0 leaves the entry without a length, and a toldMs of -1 tells none.
        // The playing column is the id of the source that the told length belongs to, and adds is
        // how often the item may be published again.
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<int>("itemSeconds");
        QTest::addColumn<int>("toldMs");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("adds");
        QTest::newRow("no current item") << false << 0 << 180'000 << "7:1" << 0;
        QTest::newRow("no length told") << true << 180 << -1 << "7:1" << 0;
        // 180 s and 180000 ms are the same length in different units, so nothing is published.
        QTest::newRow("the same length") << true << 180 << 180'000 << "7:1" << 0;
        QTest::newRow("another length") << true << 180 << 181'500 << "7:1" << 1;
        QTest::newRow("a length at last") << true << 0 << 95'000 << "7:1" << 1;
        // 95000 ms differs from the item's 180 s, but it belongs to 8:0 while the item is 7:1.
        // Taking it would give the item another track's length.
        QTest::newRow("the length of another source") << true << 180 << 95'000 << "8:0" << 0;
    }

    void aLengthIsTakenOnlyWhenItDiffers()
    {
        QFETCH(bool, withItem);
        QFETCH(int, itemSeconds);
        QFETCH(int, toldMs);
        QFETCH(QString, playing);
        QFETCH(int, adds);
        QueueEntry entry = QueueEntry::bare(7, 1);
        if (itemSeconds > 0)
            entry.duration = std::chrono::seconds(itemSeconds);
        // Published before the counting begins, so this addition is not among those counted below.
        if (withItem)
            m_publisher->publishItem(entry);
        const std::optional<milliseconds> told = toldMs >= 0 ? std::optional(milliseconds(toldMs)) : std::nullopt;

        // Three outcomes follow: an accepted length is now the item's duration, a refused one
        // leaves the whole item as the entry made it, and without an item the update must not
        // create one.
        QCOMPARE(addsOf(m_session->mediaItem().signal(), [&] { m_publisher->updateLength(told, playing); }), adds);
        if (adds > 0)
            QCOMPARE(m_session->mediaItem().value()->duration, told);
        else if (withItem)
            QCOMPARE(m_session->mediaItem().value(), std::optional(entry.toMediaItem()));
        else
            QVERIFY(!m_session->mediaItem().value());
    }
};

LIRAFON_TEST_MAIN(TestMediaSessionPublisher)
#include "tst_media_session_publisher.moc"
