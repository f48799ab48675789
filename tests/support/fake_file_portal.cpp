/*
 * Plays the desktop's file chooser on the session bus, so that a client can be tested without a
 * dialog. A call to OpenFile is recorded and returns only the path of a request object; the
 * outcome follows separately as a Response signal on that path, shaped by the answer set
 * beforehand. Delayed answers need a running event loop in the test.
 */
#include "fake_file_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QTimer>

namespace lirafon::test {

namespace {

constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kPath[] = "/org/freedesktop/portal/desktop";
// A connection name of its own gives the portal a bus connection separate from
// QDBusConnection::sessionBus().
constexpr char kConnection[] = "lirafon_fake_file_portal";

// The glob patterns of an a(sa(us)) list of filters.
QStringList patternsOf(const QVariant& filters)
{
    QStringList patterns;
    if (!filters.canConvert<QDBusArgument>())
        return patterns;
    const QDBusArgument argument = filters.value<QDBusArgument>();
    // The begin and end calls must mirror the nesting of the signature, and name and kind are read
    // only to move past them. A filter "Audio" with (0, "*.mp3") and (0, "*.ogg") yields those two
    // patterns.
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        argument.beginStructure();
        argument >> name;
        argument.beginArray();
        while (!argument.atEnd()) {
            uint kind = 0;
            QString pattern;
            argument.beginStructure();
            argument >> kind >> pattern;
            argument.endStructure();
            patterns.append(pattern);
        }
        argument.endArray();
        argument.endStructure();
    }
    argument.endArray();
    return patterns;
}

} // namespace

FakeFilePortal::FakeFilePortal()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(kConnection)))
{
    // The object comes first, so whoever sees the service name appear can already call it.
    if (!m_bus.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportAllSlots)
        || !m_bus.registerService(QString::fromLatin1(kService)))
        qFatal("the fake portal cannot serve on the session bus: %s", qPrintable(m_bus.lastError().message()));
}

FakeFilePortal::~FakeFilePortal()
{
    leave();
    m_bus.unregisterObject(QString::fromLatin1(kPath));
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnection));
}

void FakeFilePortal::leave()
{
    m_bus.unregisterService(QString::fromLatin1(kService));
}

QDBusObjectPath FakeFilePortal::OpenFile(const QString& parentWindow, const QString& title, const QVariantMap& options)
{
    m_requests.append({parentWindow, title, options, patternsOf(options.value(QStringLiteral("filters")))});
    // A sender ":1.42" with the token "t7" gives a path ending in /request/1_42/t7, which a client
    // can work out before it calls.
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString token = m_answer.ownPath ? QStringLiteral("own%1").arg(++m_ownPaths)
                                           : options.value(QStringLiteral("handle_token")).toString();
    const QString path = QStringLiteral("%1/request/%2/%3").arg(QString::fromLatin1(kPath), sender, token);
    if (m_answer.never)
        return QDBusObjectPath(path);
    // The reply leaves only after this slot returns, so sending here puts the signal ahead of it.
    // The timer puts it behind, and reads the answer set at the time it fires.
    if (m_answer.beforeReply)
        respond(path);
    else
        QTimer::singleShot(20, this, [this, path] { respond(path); });
    return QDBusObjectPath(path);
}

void FakeFilePortal::respond(const QString& path)
{
    QDBusMessage response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
    QVariantMap results;
    if (!m_answer.uris.isEmpty())
        results.insert(QStringLiteral("uris"), m_answer.uris);
    response << m_answer.response << results;
    m_bus.send(response);
}

} // namespace lirafon::test
