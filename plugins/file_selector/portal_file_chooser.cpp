/*
 * Asks the desktop portal for a file or folder and turns its signal-based answer into an awaitable
 * result. choose() subscribes a PortalRequest to the path where the answer is expected, calls
 * OpenFile, and lets follow() move the subscription if the portal returns another path. The
 * request stores the first answer, or a made-up dismissal if the portal leaves the bus, and emits
 * finished; choose() then maps the stored results to a local path. Subscribing before the call and
 * storing the answer together keep an early answer from being lost.
 */
#include "portal_file_chooser.h"

#include <lirafon/channels.h>

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QRandomGenerator>
#include <QUrl>

#include <memory>

namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kFileChooserInterface[] = "org.freedesktop.portal.FileChooser";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
constexpr uint kGlobPattern = 0;

// The portal's filter: a name and its patterns, a(sa(us)) on the bus.
struct FilterPattern {
    uint kind = kGlobPattern;
    QString pattern;
};
struct Filter {
    QString name;
    QList<FilterPattern> patterns;
};

// The order of the fields here sets the D-Bus signature, (us), and must match the reading operator
// below.
QDBusArgument& operator<<(QDBusArgument& argument, const FilterPattern& pattern)
{
    argument.beginStructure();
    argument << pattern.kind << pattern.pattern;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterPattern& pattern)
{
    argument.beginStructure();
    argument >> pattern.kind >> pattern.pattern;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const Filter& filter)
{
    argument.beginStructure();
    argument << filter.name << filter.patterns;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Filter& filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.patterns;
    argument.endStructure();
    return argument;
}

} // namespace

// These stand outside the namespaces because the macro specializes a Qt template at global scope.
// QVariant::fromValue and the D-Bus registration in choose() rely on the types being known to Qt.
Q_DECLARE_METATYPE(FilterPattern)
Q_DECLARE_METATYPE(Filter)

namespace lirafon::file_selector {

namespace {

// Glob patterns are matched case-sensitively by some choosers, so both spellings are offered.
Filter filterFor(const QStringList& extensions)
{
    // For "png" and "jpg" the name is "png, jpg" and the patterns are *.png, *.PNG, *.jpg and
    // *.JPG. Mixed spellings such as *.Png are not listed.
    Filter filter;
    filter.name = extensions.join(QStringLiteral(", "));
    for (const QString& extension : extensions) {
        filter.patterns.append({kGlobPattern, QStringLiteral("*.") + extension.toLower()});
        filter.patterns.append({kGlobPattern, QStringLiteral("*.") + extension.toUpper()});
    }
    return filter;
}

// The portal names the request object after the caller's unique bus name and a token of its own
// choice, so the answer can be listened for before the call that may trigger it is made.
QString expectedRequestPath(const QDBusConnection& bus, const QString& token)
{
    // A bus name ":1.42" becomes "1_42", so the token "lirafon7" gives
    // /org/freedesktop/portal/desktop/request/1_42/lirafon7.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(QString::fromLatin1(kPortalPath), sender, token);
}

ChannelError notAvailable(const QString& why)
{
    return ChannelError(QStringLiteral("not_available"), QStringLiteral("no desktop file chooser: ") + why);
}

QString localPathOf(const QVariantMap& results)
{
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    if (uris.isEmpty())
        return {};
    const QUrl chosen(uris.first());
    return chosen.isLocalFile() ? chosen.toLocalFile() : QString();
}

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, const QString& path) : m_bus(std::move(bus))
{
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(kPortalService), m_bus,
                                            QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &PortalRequest::portalLeft);
    listen(path);
}

void PortalRequest::follow(const QString& path)
{
    if (path == m_path)
        return;
    // unlisten() uses m_path, so it must run before listen() overwrites it.
    unlisten();
    listen(path);
}

bool PortalRequest::listen(const QString& path)
{
    m_path = path;
    // The slot is found by this text at run time, so it must match the parameter types of
    // respond().
    return m_bus.connect(QString::fromLatin1(kPortalService), path, QString::fromLatin1(kRequestInterface),
                         QStringLiteral("Response"), this, SLOT(respond(uint, QVariantMap)));
}

void PortalRequest::unlisten()
{
    m_bus.disconnect(QString::fromLatin1(kPortalService), m_path, QString::fromLatin1(kRequestInterface),
                     QStringLiteral("Response"), this, SLOT(respond(uint, QVariantMap)));
}

void PortalRequest::respond(uint response, const QVariantMap& results)
{
    // The first answer wins: a portal that leaves the bus after answering does not overwrite the
    // result.
    if (m_answered)
        return;
    m_answered = true;
    m_response = response;
    m_results = results;
    unlisten();
    // Emitted last, since the waiting choose() reads the stored answer when it resumes and then
    // frees this object. Nothing here may touch members afterwards.
    emit finished();
}

void PortalRequest::portalLeft()
{
    // The portal's "ended in another way".
    respond(2, {});
}

// The choice is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<QString> choose(FileChoice choice)
{
    // QtDBus can marshal the filters only after their types, lists included, are registered.
    // Repeating this on every call does no harm.
    qDBusRegisterMetaType<FilterPattern>();
    qDBusRegisterMetaType<QList<FilterPattern>>();
    qDBusRegisterMetaType<Filter>();
    qDBusRegisterMetaType<QList<Filter>>();

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw notAvailable(QStringLiteral("no session bus"));

    // The random number keeps the paths of separate requests apart, and letters and digits alone
    // are valid in an object path.
    const QString token = QStringLiteral("lirafon%1").arg(QRandomGenerator::global()->generate());
    auto request = std::make_unique<PortalRequest>(bus, expectedRequestPath(bus, token));

    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("directory"), choice.directory}};
    // A folder choice ignores the extensions.
    if (!choice.directory && !choice.extensions.isEmpty()) {
        const Filter filter = filterFor(choice.extensions);
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<Filter>{filter}));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                                                       QString::fromLatin1(kFileChooserInterface), QStringLiteral("OpenFile"));
    // OpenFile takes its arguments in this order: parent window, title, options.
    call << choice.parentWindow << choice.title << options;
    QDBusPendingCall pending = bus.asyncCall(call);
    co_await pending;
    const QDBusPendingReply<QDBusObjectPath> reply = pending;
    if (reply.isError())
        throw notAvailable(reply.error().message());
    request->follow(reply.value().path());

    // An answer may already have come while the call was awaited. Its finished signal would not be
    // repeated, so waiting without this check could last forever.
    if (!request->answered())
        co_await qCoro(request.get(), &PortalRequest::finished);
    // 0 means the user made a choice; other values, such as the 2 from portalLeft(), give "".
    if (request->response() != 0)
        co_return QString();
    co_return localPathOf(request->results());
}

} // namespace lirafon::file_selector
