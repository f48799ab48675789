// The two MPRIS interfaces of the exported object: the player application and its player.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace lirafon {

class MediaSessionHandler;

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit MprisRootAdaptor(QObject* exported) : QDBusAbstractAdaptor(exported) {}

    bool no() const { return false; }
    bool yes() const { return true; }
    QString identity() const;
    // The installed desktop file's name, so that the desktop shows the client's icon and name.
    QString desktopEntry() const;
    QStringList none() const { return {}; }

public slots:
    // Brings the client's window forward.
    void Raise();
    // The client does not quit at a media controller's word.
    void Quit() {}
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ hasQueue)
    Q_PROPERTY(bool CanGoPrevious READ hasQueue)
    Q_PROPERTY(bool CanPlay READ hasItem)
    Q_PROPERTY(bool CanPause READ hasItem)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    MprisPlayerAdaptor(QObject* exported, MediaSessionHandler& handler);

    QString playbackStatus() const;
    double rate() const;
    static double minimumRate();
    static double maximumRate();
    QVariantMap metadata() const;
    qlonglong position() const;
    bool hasQueue() const;
    bool hasItem() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // The current item's track id, as Metadata names it; an empty path when nothing is current.
    QDBusObjectPath trackId() const;

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    // Stopping keeps the queue, so it pauses.
    void Stop();
    void Play();
    // Moves by `offset` microseconds; past the end moves on to the next item.
    void Seek(qlonglong offset);
    // Moves the item `track` to `position` microseconds; ignored for another item or a position
    // outside it.
    void SetPosition(const QDBusObjectPath& track, qlonglong position);

signals:
    void Seeked(qlonglong position);

private:
    MediaSessionHandler& m_handler;
};

} // namespace lirafon
