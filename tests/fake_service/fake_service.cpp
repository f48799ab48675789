/*
 * Answers HTTP requests for tests from state held in memory. handleRequest builds a Request, then
 * goes by path prefix: control changes the state, answerMedia streams bytes, and dispatch runs the
 * registered route handlers. Controls act through shared tables of faults keyed by path, which
 * later requests look up and, where a count was given, use up. Replies are written at once, on a
 * timer or on a release, so a responder can outlive the call that made it. The fixtures are kept
 * twice, as loaded and as changed since, so that a reset can go back without reading the disk
 * again.
 */
#include "fake_service.h"

#include "pictures.h"
#include "tones.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace fake {

namespace {

QByteArray encode(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The plus signs go first, so that an encoded one survives: "a+b%2Bc" becomes "a b+c". Decoding
// first would turn both into spaces.
QString formDecoded(QString text)
{
    text.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Keeps the order and any repeated keys. Only the first "=" splits a pair and empty pairs are
// skipped: "a=x=y&&b" gives ("a", "x=y") and ("b", "").
QList<std::pair<QString, QString>> formItems(const QString& encodedQuery)
{
    QList<std::pair<QString, QString>> items;
    for (const QString& pair : encodedQuery.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        items.append({formDecoded(equals < 0 ? pair : pair.left(equals)), formDecoded(equals < 0 ? QString() : pair.mid(equals + 1))});
    }
    return items;
}

// Each pair becomes a two-element array; a JSON object would lose repeated keys and their order.
QJsonArray itemsJson(const QList<std::pair<QString, QString>>& items)
{
    QJsonArray array;
    for (const auto& [key, value] : items)
        array.append(QJsonArray{key, value});
    return array;
}

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    default: return QStringLiteral("OTHER");
    }
}

// The order is that of an HTTP message: status line, headers, body. The length counts the bytes of
// the encoded body, not its characters, which matters for the Persian texts.
void write(QHttpServerResponder& responder, const Reply& reply)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

} // namespace

// "meta" is left out altogether when empty, so a client sees no key rather than an empty object.
Reply ok(const QJsonValue& data, const QJsonObject& meta)
{
    QJsonObject envelope{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}};
    if (!meta.isEmpty())
        envelope.insert(QStringLiteral("meta"), meta);
    return {200, encode(envelope)};
}

// The status travels only in the HTTP status line; the body carries the code, the message and,
// when one is given, the action.
Reply failure(int status, const QString& code, const QString& message, const QString& action)
{
    QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (!action.isEmpty())
        error.insert(QStringLiteral("action"), action);
    return {status, encode(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}})};
}

// Looks up "host" in lower case because handleRequest stores header names that way. The port is
// part of that header whenever the client sent it.
QString siteOf(const Request& request)
{
    return QStringLiteral("http://") + QString::fromUtf8(request.headers.value("host"));
}

// The first of several equal keys wins. A key sent without a value gives an empty string, which
// callers can tell from the nullopt of a key not sent.
std::optional<QString> Request::queryValue(const QString& key) const
{
    for (const auto& [name, value] : queryItems) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

Reply loginRequired()
{
    return failure(401, QStringLiteral("login_required"), QStringLiteral("برای ادامه وارد حساب کاربری خود شوید."),
                   QStringLiteral("login"));
}

FakeService::FakeService(QString fixturesDir, QString mediaDir, QObject* parent)
    : QAbstractHttpServer(parent), m_fixturesDir(std::move(fixturesDir)), m_mediaDir(std::move(mediaDir))
{
    loadFixtures();
}

// Each file is stored under its name without the last suffix, and a root that is not an object is
// stored as an array. An unreadable or invalid file ends the process, so a test run never starts
// on partial data.
void FakeService::loadFixtures()
{
    const QDir dir(m_fixturesDir);
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile input(dir.filePath(file));
        if (!input.open(QIODevice::ReadOnly))
            qFatal("cannot read the fixture %s", qPrintable(file));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
        if (error.error != QJsonParseError::NoError)
            qFatal("the fixture %s is not JSON: %s", qPrintable(file), qPrintable(error.errorString()));
        m_seed.insert(QFileInfo(file).completeBaseName(),
                      document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    }
    // The two hashes part at the first change: setFixture writes to m_fixtures only, and m_seed
    // stays as loaded for the reset.
    m_fixtures = m_seed;
}

// The pattern is split just as dispatch splits the request path, so leading, trailing and doubled
// slashes make no difference. Registration order counts: dispatch takes the first route that fits.
void FakeService::route(const QString& method, const QString& pattern, Handler handler)
{
    m_routes.push_back({method, pattern.split(u'/', Qt::SkipEmptyParts), std::move(handler)});
}

// Adding the same path again replaces the handler. The names built into control are tested first,
// so a handler under one of them is not reached.
void FakeService::addControl(const QString& path, Handler handler)
{
    m_controls.insert(path, std::move(handler));
}

// Hooks run in the order they were added, after the fixtures and sessions have been reset, so they
// can read the seeded state. They stay registered after a reset.
void FakeService::onReset(std::function<void()> hook)
{
    m_resetHooks.push_back(std::move(hook));
}

void FakeService::putMedia(const QString& relativePath, QByteArray bytes)
{
    m_putMedia.insert(relativePath, std::move(bytes));
}

QJsonValue FakeService::fixture(const QString& name) const
{
    return m_fixtures.value(name);
}

// The reference holds only until a later call finds a changed fixture, since rebuilding destroys
// the old Catalog. Callers should not keep it across requests.
const Catalog& FakeService::catalog()
{
    const QJsonObject fixture = m_fixtures.value(QStringLiteral("catalog")).toObject();
    // The null test is needed besides the comparison: with a missing or empty fixture the first
    // call would compare two equal empty objects and build nothing to return.
    if (!m_catalog || fixture != m_catalogFixture) {
        m_catalogFixture = fixture;
        m_catalog = std::make_unique<Catalog>(fixture);
    }
    return *m_catalog;
}

void FakeService::setFixture(const QString& name, const QJsonValue& value)
{
    m_fixtures.insert(name, value);
}

// Returns true on each path, its own 404 included, so the request counts as handled even when the
// reply comes later or not at all.
bool FakeService::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket)
{
    Request request;
    request.method = methodName(httpRequest.method());
    request.query = httpRequest.query();
    // The query is taken still encoded because formItems must split before it decodes; otherwise
    // an "%26" inside a value would become a separator.
    request.queryItems = formItems(httpRequest.url().query(QUrl::FullyEncoded));
    for (const auto& [name, value] : httpRequest.headers())
        request.headers.insert(name.toLower(), value);
    request.body = httpRequest.body();
    // A body that is not a JSON object gives an empty object here, not an error; handlers see its
    // fields as absent.
    request.json = QJsonDocument::fromJson(request.body).object();
    const QByteArray authorization = request.headers.value("authorization");
    if (authorization.startsWith("Bearer "))
        request.bearer = QString::fromUtf8(authorization.mid(7));

    // Routes match the path as it was sent: a "%2F" inside a segment stays inside it.
    const QString fullPath = httpRequest.url().path(QUrl::FullyEncoded);
    // The fault stays at its defaults unless the REST branch fills it, so control replies and the
    // plain 404 are never dropped, held or delayed below.
    Reply reply;
    Fault fault;
    if (fullPath.startsWith(QStringLiteral("/__control/"))) {
        // Cuts the prefix but keeps the slash: "/__control/reset" becomes "/reset". The HTTP
        // method is not looked at.
        request.path = fullPath.mid(int(std::strlen("/__control")));
        reply = control(request);
    } else if (fullPath.startsWith(QStringLiteral("/media/"))) {
        const QString mediaPath = QUrl::fromPercentEncoding(fullPath.mid(int(std::strlen("/media/"))).toUtf8());
        // Logged before the answer is chosen, so failed, held and missing files count too. Both
        // lists grow together, which keeps their indexes matched.
        m_mediaLog.append(mediaPath);
        m_mediaRanges.append(QString::fromLatin1(request.headers.value("range")));
        // A media answer can be delayed or held like a REST reply, under "/media/<path>".
        const Fault mediaFault = m_faults.value(QStringLiteral("/media/") + mediaPath);
        if (!mediaFault.held && mediaFault.delayMs <= 0) {
            answerMedia(mediaPath, request, makeResponder(httpRequest, socket), socket);
            return true;
        }
        // The responder can be moved but not copied, while a std::function needs a copyable
        // callable, so it is shared. The closure moves out of it and may therefore run only once.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(httpRequest, socket));
        const QPointer<QTcpSocket> guard(socket);
        // File lookup, ranges and media faults are worked out when this runs, not when the request
        // came in, so controls sent during the wait still affect the answer.
        const auto answer = [this, mediaPath, request, responder, guard] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                answerMedia(mediaPath, request, std::move(*responder), guard);
        };
        // A hold goes before a delay when both are set.
        if (mediaFault.held)
            m_heldReplies[QStringLiteral("/media/") + mediaPath].append(answer);
        else
            QTimer::singleShot(mediaFault.delayMs, this, answer);
        return true;
    } else if (fullPath.startsWith(QString::fromLatin1(kRestRoot)) || fullPath == QString::fromLatin1(kSitePages)) {
        // REST paths lose the root, while the site pages path stays whole. The result is the key
        // for routes, faults, held replies and the log alike.
        request.path = fullPath.startsWith(QString::fromLatin1(kRestRoot)) ? fullPath.mid(int(std::strlen(kRestRoot))) : fullPath;
        // Logged before any fault applies, so requests that are failed, dropped or streamed appear
        // as well.
        m_requestLog.append(QJsonObject{
            {QStringLiteral("method"), request.method},
            {QStringLiteral("path"), request.path},
            {QStringLiteral("query"), request.query.toString(QUrl::FullyDecoded)},
            {QStringLiteral("params"), itemsJson(request.queryItems)},
            {QStringLiteral("platform"), QString::fromUtf8(request.headers.value("x-cv-platform"))},
            {QStringLiteral("appVersion"), QString::fromUtf8(request.headers.value("x-cv-app-version"))},
            {QStringLiteral("hasVersionHeader"), request.headers.contains("x-cv-app-version")},
            {QStringLiteral("bearer"), request.bearer},
            {QStringLiteral("body"), QString::fromUtf8(request.body)},
        });
        auto found = m_faults.find(request.path);
        if (found != m_faults.end()) {
            // Copied before counting, because erasing the entry would destroy it. With times 2 the
            // first request leaves 1, the second reaches 0 and removes the entry, and the third is
            // answered normally. A count of -1 never runs down.
            fault = *found;
            if (found->times > 0 && --found->times == 0)
                m_faults.erase(found);
        }
        // A streamed reply takes the place of all that follows: no handler runs, and the other
        // parts of the same fault are not applied.
        if (fault.stream) {
            streamEnvelope(makeResponder(httpRequest, socket), socket, *fault.stream);
            return true;
        }
        // The order decides what happens on the server. A set status, a malformed body or a
        // refused token keeps the handler from running, while delay, hold and drop act later on a
        // reply already worked out. A request without a bearer passes on to its handler.
        if (fault.status)
            reply = {fault.status, fault.body, fault.contentType.isEmpty() ? QByteArray("application/json") : fault.contentType};
        else if (fault.malformed)
            reply = {200, QByteArrayLiteral("{\"ok\": true, \"data\": {"), "application/json"};
        else if (!request.bearer.isEmpty()
                 && (m_rejectedTokens.contains(request.bearer) || m_sessions.isExpired(request.bearer)))
            reply = failure(401, QStringLiteral("token_expired"), QStringLiteral("نشست شما منقضی شده است."), QStringLiteral("refresh"));
        else
            reply = dispatch(request);
    } else {
        reply = {404, "not found", "text/plain"};
    }

    // Comes after dispatch, so what the handler changed stays changed although the client gets no
    // reply.
    if (fault.dropped) {
        socket->disconnectFromHost();
        return true;
    }
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(httpRequest, socket));
    if (fault.held) {
        const QPointer<QTcpSocket> guard(socket);
        // The guard turns null if the socket is destroyed during the wait, and the state test
        // covers one that is closed but still exists; in both cases the reply is discarded.
        m_heldReplies[request.path].append([responder, reply, guard] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                write(*responder, reply);
        });
        return true;
    }
    if (fault.delayMs <= 0) {
        write(*responder, reply);
        return true;
    }
    // A delayed reply must not hold up other connections, so it waits on a timer.
    const QPointer<QTcpSocket> guard(socket);
    // With this service as the context object, the timer's callback is not run once the service is
    // destroyed.
    QTimer::singleShot(fault.delayMs, this, [responder, reply, guard] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            write(*responder, reply);
    });
    return true;
}

// Called by the base class for a request that handleRequest declines with false; gives the same
// plain 404 as its last branch.
void FakeService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    auto responder = makeResponder(request, socket);
    write(responder, {404, "not found", "text/plain"});
}

// Compares segment by segment in registration order. For "/posts/12" the pattern "/posts/{id}"
// sets id to "12"; a fixed "/posts/new" must be registered before it to be reached for the same
// method.
Reply FakeService::dispatch(Request& request)
{
    const QStringList segments = request.path.split(u'/', Qt::SkipEmptyParts);
    bool pathKnown = false;
    for (const Route& route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            const QString& pattern = route.segments[i];
            // Placeholder values are decoded only now, after the split, while fixed segments are
            // compared with the text as sent.
            if (pattern.startsWith(u'{') && pattern.endsWith(u'}'))
                params.insert(pattern.mid(1, pattern.size() - 2), QUrl::fromPercentEncoding(segments[i].toUtf8()));
            else
                matches = pattern == segments[i];
        }
        if (!matches)
            continue;
        // Remembers that the path fits some route, so that a wrong method ends in 405 and not 404.
        // The search goes on, as a later route may have the same path with the right method.
        pathKnown = true;
        if (route.method != request.method)
            continue;
        request.params = params;
        return route.handler(request);
    }
    return pathKnown ? failure(405, QStringLiteral("method_not_allowed"), QStringLiteral("این درخواست پشتیبانی نمی‌شود."))
                     : failure(404, QStringLiteral("not_found"), QStringLiteral("موردی یافت نشد."));
}

// Fault controls change only their own fields of the path's entry, so they add up: /delay and then
// /fail on one path give a slow failure. They share one count, set by the latest call that writes
// it. Branches without data to return fall through to the null reply at the end.
Reply FakeService::control(const Request& request)
{
    const QJsonObject& body = request.json;
    const QString path = body.value(QStringLiteral("path")).toString();
    if (request.path == u"/reset") {
        m_faults.clear();
        // Held replies are discarded here, not written.
        m_heldReplies.clear();
        m_rejectedTokens.clear();
        m_requestLog = {};
        m_mediaLog = {};
        m_mediaRanges = {};
        m_cutMedia.clear();
        m_stalledMedia.clear();
        m_failedMedia.clear();
        m_rangesIgnored.clear();
        m_redirectedMedia.clear();
        m_mediaPace = {};
        m_mediaPacePrefix.clear();
        // Answers still being written go on across a reset, so the peak restarts from their
        // number: with 2 open it begins at 2, not 0.
        m_openMedia->peak = m_openMedia->open;
        m_putMedia.clear();
        m_fixtures = m_seed;
        m_sessions.reset();
        // Runs last, once fixtures and sessions are back at their start.
        for (const auto& hook : m_resetHooks)
            hook();
    } else if (request.path == u"/delay") {
        m_faults[path].delayMs = body.value(QStringLiteral("ms")).toInt();
        m_faults[path].times = body.value(QStringLiteral("times")).toInt(-1);
    } else if (request.path == u"/hold") {
        // {path, times? (all)}: the requests are carried out at once, their replies wait.
        m_faults[path].held = true;
        // /release does not end the hold: later requests are held again until the count runs out,
        // /clear removes the fault or a reset comes.
        m_faults[path].times = body.value(QStringLiteral("times")).toInt(-1);
    } else if (request.path == u"/release") {
        // Writes the held replies of the path, oldest first.
        for (const auto& writeHeld : m_heldReplies.take(path))
            writeHeld();
    } else if (request.path == u"/fail") {
        Fault& fault = m_faults[path];
        fault.status = body.value(QStringLiteral("status")).toInt(500);
        // A given body is sent as it stands, even an empty one; without it the client gets the
        // usual error envelope with the chosen status.
        fault.body = body.contains(QStringLiteral("body")) ? body.value(QStringLiteral("body")).toString().toUtf8()
                                                            : failure(fault.status, QStringLiteral("server_error"),
                                                                      QStringLiteral("خطای سرور")).body;
        // Left empty when not given, which handleRequest reads as JSON.
        fault.contentType = body.value(QStringLiteral("content_type")).toString().toUtf8();
        fault.times = body.value(QStringLiteral("times")).toInt(-1);
    } else if (request.path == u"/malformed") {
        m_faults[path].malformed = true;
        m_faults[path].times = body.value(QStringLiteral("times")).toInt(-1);
    } else if (request.path == u"/drop") {
        m_faults[path].dropped = true;
        m_faults[path].times = body.value(QStringLiteral("times")).toInt(-1);
    } else if (request.path == u"/stream") {
        // {path, bytes, content_length? (true), chunk? (64 KiB), interval_ms? (0)}
        StreamPlan plan;
        plan.bytes = body.value(QStringLiteral("bytes")).toInteger();
        plan.declared = body.value(QStringLiteral("content_length")).toBool(true);
        // The plan's own defaults serve as fallbacks, so absent fields leave it unchanged.
        plan.chunk = body.value(QStringLiteral("chunk")).toInteger(plan.chunk);
        plan.intervalMs = body.value(QStringLiteral("interval_ms")).toInt(plan.intervalMs);
        m_faults[path].stream = plan;
    } else if (request.path == u"/cut-media") {
        // {path (below /media/), bytes, times? (all)}: answers for the file break off at that byte.
        m_cutMedia.insert(path, {body.value(QStringLiteral("bytes")).toInteger(), body.value(QStringLiteral("times")).toInt(-1)});
    } else if (request.path == u"/stall-media") {
        // {path (below /media/), bytes, times? (all)}: answers for the file stop sending at that
        // byte, the connection left open.
        m_stalledMedia.insert(path, {body.value(QStringLiteral("bytes")).toInteger(), body.value(QStringLiteral("times")).toInt(-1)});
    } else if (request.path == u"/fail-media") {
        // {path (below /media/), status? (500), times? (all)}
        m_failedMedia.insert(path, {body.value(QStringLiteral("status")).toInt(500), body.value(QStringLiteral("times")).toInt(-1)});
    } else if (request.path == u"/ignore-range") {
        // {path (below /media/), times? (all)}: answered whole, as a server without ranges does.
        m_rangesIgnored.insert(path, {1, body.value(QStringLiteral("times")).toInt(-1)});
    } else if (request.path == u"/redirect-media") {
        // {path (below /media/), location}: answered 302 to the location, whatever its scheme.
        m_redirectedMedia.insert(path, body.value(QStringLiteral("location")).toString().toUtf8());
    } else if (request.path == u"/pace-media") {
        // {chunk (bytes; 0: unpaced), interval_ms, prefix? (of the path below /media/; all when
        // absent)}: every such media answer from now on.
        m_mediaPace = {body.value(QStringLiteral("chunk")).toInteger(), body.value(QStringLiteral("interval_ms")).toInt()};
        m_mediaPacePrefix = body.value(QStringLiteral("prefix")).toString();
    } else if (request.path == u"/media-replies") {
        // The media answers being written now and the most at once since the reset.
        return ok(QJsonObject{{QStringLiteral("open"), m_openMedia->open}, {QStringLiteral("peak"), m_openMedia->peak}});
    } else if (request.path == u"/media-requests") {
        return ok(m_mediaLog);
    } else if (request.path == u"/media-ranges") {
        return ok(m_mediaRanges);
    } else if (request.path == u"/drop-media") {
        // {path}: the answers of the path being written now break off, their connections closing.
        for (const auto& [mediaPath, writer] : std::as_const(m_mediaWriters)) {
            // The pointer is null once a writer is gone, so finished answers are passed over.
            // abort() closes at once and throws away unsent bytes, where disconnectFromHost()
            // would first send them.
            if (writer && mediaPath == path) {
                if (auto* connection = qobject_cast<QTcpSocket*>(writer->parent()))
                    connection->abort();
            }
        }
    } else if (request.path == u"/clear") {
        // Removes the path's whole REST fault, but neither replies already held nor the controls
        // kept in the media tables.
        m_faults.remove(path);
    } else if (request.path == u"/reject-token") {
        // Later requests with this token get the 401 that asks for a refresh, until the next
        // reset.
        m_rejectedTokens.insert(body.value(QStringLiteral("token")).toString());
    } else if (request.path == u"/fixture") {
        setFixture(body.value(QStringLiteral("name")).toString(), body.value(QStringLiteral("value")));
    } else if (request.path == u"/requests") {
        return ok(m_requestLog);
    } else if (const auto found = m_controls.constFind(request.path); found != m_controls.constEnd()) {
        return (*found)(request);
    } else {
        return failure(404, QStringLiteral("not_found"), QStringLiteral("unknown control"));
    }
    return ok(QJsonValue::Null);
}

// Each call uses up one answer of the count, so it must run once per answer. The value is read
// before the erase, which invalidates the iterator.
std::optional<qint64> FakeService::takeMediaFault(QHash<QString, MediaFault>& faults, const QString& path)
{
    const auto found = faults.find(path);
    if (found == faults.end())
        return std::nullopt;
    const qint64 value = found->value;
    if (found->times > 0 && --found->times == 0)
        faults.erase(found);
    return value;
}

// Picks the first source that has the path: put media, a drawn picture, a file of the media
// folder, a file of the fixtures, then a tone. A failure or redirect returns before that and
// leaves the counts of the other media controls untouched.
void FakeService::answerMedia(const QString& relativePath, const Request& request, QHttpServerResponder&& responder,
                              QTcpSocket* socket)
{
    if (const std::optional<qint64> status = takeMediaFault(m_failedMedia, relativePath)) {
        write(responder, {int(*status), "failed", "text/plain"});
        return;
    }
    if (const auto redirect = m_redirectedMedia.constFind(relativePath); redirect != m_redirectedMedia.cend()) {
        write(responder, {302, {}, "text/plain", {{"Location", *redirect}}});
        return;
    }
    MediaAnswer answer;
    QByteArray validator;
    // Bytes held in memory (put media, drawn pictures, tones) answer like a file, with a validator
    // of their content.
    const auto answerFromBytes = [&](QByteArray bytes, QByteArray contentType) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(std::move(bytes));
        // Opened only after setData, which has no effect on a buffer already open.
        buffer->open(QIODevice::ReadOnly);
        // Made from the content alone, so putting the same bytes again keeps the validator and
        // other bytes change it. The quotes belong to the ETag syntax.
        validator = '"' + QCryptographicHash::hash(buffer->data(), QCryptographicHash::Sha1).toHex().left(16) + '"';
        answer.contentType = std::move(contentType);
        answer.source = std::move(buffer);
    };
    if (const auto put = m_putMedia.constFind(relativePath); put != m_putMedia.cend())
        answerFromBytes(*put, QMimeDatabase().mimeTypeForFile(relativePath, QMimeDatabase::MatchExtension).name().toLatin1());
    else if (isDrawnPicture(relativePath))
        answerFromBytes(drawPicture(relativePath), pictureType(relativePath));
    for (const QString& folder : {m_mediaDir, m_fixturesDir + QStringLiteral("/media")}) {
        if (answer.source || folder.isEmpty())
            continue;
        const QDir media(folder);
        const QString path = QDir::cleanPath(media.filePath(relativePath));
        // cleanPath has folded any ".." by now: "a/../b.mp3" is looked up as "b.mp3", while
        // "../b.mp3" lies outside and ends in 404 without trying the next folder. The added slash
        // keeps a sibling such as "media2" from matching "media". The comparison is with an
        // absolute path, so the folders must be given as absolute ones.
        if (!path.startsWith(media.absolutePath() + u'/')) {
            write(responder, {404, "not found", "text/plain"});
            return;
        }
        auto file = std::make_unique<QFile>(path);
        // A directory or an unreadable file counts as missing, and the next folder gets its turn.
        if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
            continue;
        const QFileInfo info(path);
        // Changes with the file's length or time, as a web server's validator does.
        validator = '"' + QByteArray::number(info.size(), 16) + '-'
                  + QByteArray::number(info.lastModified().toMSecsSinceEpoch(), 16) + '"';
        answer.contentType = QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
        answer.source = std::move(file);
        break;
    }
    // Tones come last, so a real file of the same name replaces one; drawn pictures work the other
    // way and go before files.
    if (!answer.source && isToneAudio(relativePath))
        answerFromBytes(toneAudio(relativePath), "audio/wav");
    if (!answer.source) {
        write(responder, {404, "not found", "text/plain"});
        return;
    }
    const qint64 size = answer.source->size();
    // Used up by any answer that gets this far, whether or not it asked for a range. Only the
    // presence of an entry matters, not its value.
    const bool ignoreRange = takeMediaFault(m_rangesIgnored, relativePath).has_value();
    const std::optional<MediaRange> range = mediaRange(size, request.headers.value("range"), request.headers.value("if-range"),
                                                       validator, ignoreRange);
    if (!range) {
        write(responder, {416, {}, answer.contentType, {{"Content-Range", "bytes */" + QByteArray::number(size)}}});
        return;
    }
    answer.status = range->status;
    answer.from = range->from;
    answer.length = range->length;
    answer.headers = range->headers;
    answer.headers.append({"ETag", validator});
    // Every answer promises the whole range and breaks off at the same byte of the file, so that
    // a reconnection dies there again, as long as the cut lasts.
    answer.cutAt = takeMediaFault(m_cutMedia, relativePath);
    // A stall set along with a cut wins, as it overwrites the byte; both counts are used up.
    if (const std::optional<qint64> stall = takeMediaFault(m_stalledMedia, relativePath)) {
        answer.cutAt = stall;
        answer.stallsAtCut = true;
    }
    // Drops the entries of finished answers before adding one, so the list does not grow with each
    // request.
    m_mediaWriters.removeIf([](const auto& entry) { return entry.second.isNull(); });
    // Fixed when the answer starts; a later /pace-media affects only answers begun after it.
    const MediaPace pace = relativePath.startsWith(m_mediaPacePrefix) ? m_mediaPace : MediaPace{};
    // The responder and the source are moved into the stream, so neither may be used after this.
    // The list only watches the writer and does not own it.
    m_mediaWriters.append({relativePath, streamMedia(std::move(responder), socket, std::move(answer), pace, m_openMedia)});
}

} // namespace fake
