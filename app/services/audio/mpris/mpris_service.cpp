/*
 * Puts the player on the session bus under an MPRIS name and tells clients when its properties
 * change. An addition to one of the handler's three streams schedules an announcement, which runs
 * later from the event loop, compares a fresh snapshot of the properties with the last one and
 * sends only the differences. The service is a child of the handler and goes with it, giving up
 * the object path and the name.
 */
#include "mpris_service.h"

#include "mpris_adaptors.h"

#include "services/audio/media_session.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <utility>

namespace lirafon {

namespace {

// The exported object, which owns its two adaptors.
class MprisObject : public QObject {
public:
    MprisObject(MediaSessionHandler& handler, QObject* parent)
        : QObject(parent), player(new MprisPlayerAdaptor(this, handler))
    {
        // No pointer is kept: the parent owns the adaptor, and Qt finds it among the children when
        // the object is exported with its adaptors.
        new MprisRootAdaptor(this);
    }

    MprisPlayerAdaptor* player;
};

// The Player properties that change with playback, by name.
QVariantMap playerProperties(const MprisPlayerAdaptor& player)
{
    // Position is absent because MPRIS does not announce its steady progress; clients read it or
    // hear of jumps through Seeked.
    return {
        {QStringLiteral("PlaybackStatus"), player.playbackStatus()},
        {QStringLiteral("Rate"), player.rate()},
        {QStringLiteral("Metadata"), player.metadata()},
        {QStringLiteral("CanGoNext"), player.hasQueue()},
        {QStringLiteral("CanGoPrevious"), player.hasQueue()},
        {QStringLiteral("CanPlay"), player.hasItem()},
        {QStringLiteral("CanPause"), player.hasItem()},
        {QStringLiteral("CanSeek"), player.canSeek()},
    };
}

} // namespace

MprisService* MprisService::offer(MediaSessionHandler& handler, QDBusConnection bus)
{
    if (!bus.isConnected())
        return nullptr;
    QString name = QString::fromLatin1(mpris::kServiceName);
    // The plain name fails when another process holds it. Process 4242 then tries the same name
    // with ".instance4242" added.
    if (!bus.registerService(name)) {
        name += QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(name))
            return nullptr;
    }
    return new MprisService(handler, bus, name);
}

MprisService::MprisService(MediaSessionHandler& handler, QDBusConnection bus, QString serviceName)
    : QObject(&handler), m_bus(std::move(bus)), m_serviceName(std::move(serviceName))
{
    auto* exported = new MprisObject(handler, this);
    m_player = exported->player;
    m_bus.registerObject(QString::fromLatin1(mpris::kObjectPath), exported, QDBusConnection::ExportAdaptors);
    // The starting snapshot, so that the first announcement tells only what changed after the
    // export.
    m_announced = playerProperties(*m_player);
    const auto announce = [this] { scheduleAnnouncement(); };
    connect(handler.playbackState().signal(), &SubjectSignal::added, this, announce);
    connect(handler.mediaItem().signal(), &SubjectSignal::added, this, announce);
    connect(handler.queue().signal(), &SubjectSignal::added, this, announce);
}

MprisService::~MprisService()
{
    m_bus.unregisterObject(QString::fromLatin1(mpris::kObjectPath));
    // The stored name is used, as it may carry the process suffix.
    m_bus.unregisterService(m_serviceName);
}

void MprisService::scheduleAnnouncement()
{
    // Several additions before the event loop runs again, say queue, item and state together,
    // share one announcement.
    if (std::exchange(m_announcing, true))
        return;
    QMetaObject::invokeMethod(this, &MprisService::announceChanges, Qt::QueuedConnection);
}

void MprisService::announceChanges()
{
    // Cleared before the snapshot, so that a later change can schedule a new announcement.
    m_announcing = false;
    const QVariantMap now = playerProperties(*m_player);
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty())
        return;
    // Qt's adaptors do not send this standard signal by themselves, so it is built by hand.
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(mpris::kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last argument lists properties invalidated without a value; it is empty because changed
    // ones are sent with theirs.
    signal << QString::fromLatin1(mpris::kPlayerInterface) << changed << QStringList();
    m_bus.send(signal);
}

} // namespace lirafon
