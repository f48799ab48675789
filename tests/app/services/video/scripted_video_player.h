// Video players whose behaviour a test scripts: opening waits until the test lets it finish (or
// finishes at once), the first plays can be refused as a player without sound would, and every
// player made, its volume and its state can be read.
#pragma once

#include "services/video/reel_player_pool.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace lirafon::test {

struct PlayerScript;

class ScriptedVideoPlayer final : public VideoPlayer {
    Q_OBJECT

public:
    ScriptedVideoPlayer(AudioSource source, PlayerScript& script);
    ~ScriptedVideoPlayer() override;

    QCoro::Task<> initialise() override;
    void setLooping(bool looping) override { this->looping = looping; }
    void setVolume(double volume) override { this->volume = volume; }
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override
    {
        setPlaying(false);
        co_return;
    }
    QCoro::Task<> dispose() override;

    bool initialised() const override { return m_initialised; }
    bool playing() const override { return m_playing; }
    QString errorDescription() const override { return m_error; }
    QSize videoSize() const override { return m_initialised ? QSize(540, 960) : QSize(); }

    // Lets a held opening finish.
    void finishOpening() { emit openingFinished(); }

    const AudioSource source;
    double volume = -1;
    bool looping = false;
    bool disposed = false;
    int plays = 0;

signals:
    void openingFinished();

private:
    void setPlaying(bool playing)
    {
        if (m_playing != playing) {
            m_playing = playing;
            emit playingChanged();
        }
    }

    PlayerScript& m_script;
    bool m_initialised = false;
    bool m_playing = false;
    QString m_error;
};

struct PlayerScript {
    PlayerScript() = default;
    PlayerScript(const PlayerScript&) = delete;
    PlayerScript& operator=(const PlayerScript&) = delete;
    // A disposed pool's players can outlive it until their last task ends (an opening that fails
    // once its disposal's signal arrives), and every player reports to its script as it goes.
    ~PlayerScript()
    {
        if (!QTest::qWaitFor([this] { return made.isEmpty(); }, 5000))
            qFatal("a scripted player outlived its script");
    }

    bool holdOpening = false;
    int refusedPlays = 0;
    int live = 0;
    QList<ScriptedVideoPlayer*> made; // those not destroyed, in the order made

    VideoPlayerFactory factory()
    {
        return [this](const AudioSource& source) { return std::make_shared<ScriptedVideoPlayer>(source, *this); };
    }
    ScriptedVideoPlayer* latestFor(const QString& url) const
    {
        for (auto player = made.crbegin(); player != made.crend(); ++player) {
            if ((*player)->source.location.endsWith(url) && !(*player)->disposed)
                return *player;
        }
        return nullptr;
    }
};

inline ScriptedVideoPlayer::ScriptedVideoPlayer(AudioSource source, PlayerScript& script)
    : source(std::move(source)), m_script(script)
{
    ++m_script.live;
    m_script.made.append(this);
}

inline ScriptedVideoPlayer::~ScriptedVideoPlayer()
{
    if (!disposed)
        --m_script.live;
    m_script.made.removeAll(this);
}

inline QCoro::Task<> ScriptedVideoPlayer::initialise()
{
    if (m_script.holdOpening && !disposed)
        co_await qCoro(this, &ScriptedVideoPlayer::openingFinished);
    if (disposed)
        throw std::runtime_error("the player was disposed");
    m_initialised = true;
    emit initialisedChanged();
    emit videoSizeChanged();
}

inline QCoro::Task<> ScriptedVideoPlayer::play()
{
    ++plays;
    if (m_script.refusedPlays > 0) {
        --m_script.refusedPlays;
        m_error = QStringLiteral("audio output refused");
        emit failed();
        co_return;
    }
    setPlaying(true);
}

inline QCoro::Task<> ScriptedVideoPlayer::dispose()
{
    if (!disposed) {
        disposed = true;
        --m_script.live;
        emit openingFinished();
    }
    co_return;
}

} // namespace lirafon::test
