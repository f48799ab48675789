// One video's player, as the reels and the views that draw it know it: opened from a network
// address or from a file the client wrote, initialised once, then looped, silenced or not, played
// and paused, and disposed by its owner. MpvVideoPlayer is the one that plays; tests script others.
#pragma once

#include "core/state/state.h"
#include "services/mpv/mpv_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>

namespace lirafon {

class VideoPlayer : public QObject {
    Q_OBJECT
    // Opened with a picture of known size; play and pause work from then on.
    Q_PROPERTY(bool initialised READ initialised NOTIFY initialisedChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // Width over height of the picture, 0 until it is known.
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY videoSizeChanged)
    // Set when playback failed after the start.
    Q_PROPERTY(QString errorDescription READ errorDescription NOTIFY failed)

public:
    // Completes once the video is open with a picture of known size; fails when it cannot be.
    virtual QCoro::Task<> initialise() = 0;
    virtual void setLooping(bool looping) = 0;
    // 0 is silent, 1 full.
    virtual void setVolume(double volume) = 0;
    virtual QCoro::Task<> play() = 0;
    virtual QCoro::Task<> pause() = 0;
    // Frees what the player holds; nothing of it works afterwards.
    virtual QCoro::Task<> dispose() = 0;

    virtual bool initialised() const = 0;
    virtual bool playing() const = 0;
    virtual QString errorDescription() const = 0;
    virtual QSize videoSize() const = 0;
    double aspectRatio() const
    {
        const QSize size = videoSize();
        return size.width() > 0 && size.height() > 0 ? double(size.width()) / double(size.height()) : 0.0;
    }

signals:
    void initialisedChanged();
    void playingChanged();
    void videoSizeChanged();
    void failed();

protected:
    using QObject::QObject;
};

// Options a test adds to every video player the client makes ("ao" = "null").
inline const auto videoPlayerOptionsProvider = Provider<MpvOptions>([](RefHandle) { return MpvOptions{}; });

} // namespace lirafon
