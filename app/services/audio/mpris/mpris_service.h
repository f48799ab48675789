// The media session on the desktop: the handler offered over the session bus as an MPRIS player
// (org.mpris.MediaPlayer2 and its .Player interface), so that the desktop's media keys and
// controls move it and show what plays.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace lirafon {

class MediaSessionHandler;
class MprisPlayerAdaptor;

namespace mpris {
inline constexpr char kServiceName[] = "org.mpris.MediaPlayer2.lirafon";
inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
} // namespace mpris

class MprisService : public QObject {
    Q_OBJECT

public:
    // Offers the handler on the session bus, under the service name, or under
    // "<name>.instance<pid>" when another copy of the program holds it. Gives null when there is
    // no session bus. The service lives as a child of the handler.
    static MprisService* offer(MediaSessionHandler& handler, QDBusConnection bus = QDBusConnection::sessionBus());
    ~MprisService() override;

    const QString& serviceName() const { return m_serviceName; }

private:
    MprisService(MediaSessionHandler& handler, QDBusConnection bus, QString serviceName);

    // Tells the bus of the Player properties that differ from what it was told last, once the
    // handler has finished the change under way: a new track changes its item, the queue and the
    // playback state one after the other, and the bus hears them as one.
    void scheduleAnnouncement();
    void announceChanges();

    QDBusConnection m_bus;
    QString m_serviceName;
    MprisPlayerAdaptor* m_player;
    QVariantMap m_announced;
    bool m_announcing = false;
};

} // namespace lirafon
