#include "api_client.h"

#include "bounded_reply.h"
#include "single_use_body.h"
#include "token_expiry.h"
#include "transport_failure.h"

#include "core/config/env.h"
#include "core/platform/app_version.h"
#include "core/utils/log.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace lirafon {

struct ApiClient::Call {
    struct File {
        QByteArray bytes;
        QString name;
    };

    QByteArray method;
    QString path;
    QUrlQuery query{};
    std::optional<QByteArray> body{}; // the JSON text
    std::optional<File> file{};       // a multipart upload instead of a JSON body
    bool skipAuth = false;
    bool sendOnce = false; // never sent a second time by the HTTP layer
    std::shared_ptr<ListReading> list{}; // reads the reply's list while it is parsed
};

// The one refresh that every caller who needs it waits for.
class ApiClient::RefreshFlight : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    RefreshOutcome outcome = RefreshOutcome::offline;
    std::exception_ptr error;

signals:
    void done();
};

namespace {

// A body this long takes the UI thread milliseconds to parse (a track whose lyric has thousands of
// lines, a long page), which would hold up the window's frames: it is parsed on a worker thread.
// Shorter ones are parsed at once, sparing them the round trip between threads.
constexpr qsizetype kParsedAsideBytes = 128 * 1024;

std::optional<QByteArray> encoded(const std::optional<QJsonObject>& body)
{
    if (!body)
        return std::nullopt;
    return QJsonDocument(*body).toJson(QJsonDocument::Compact);
}

// "GET /path", for the diagnostic lines.
QString described(const QByteArray& method, const QString& path)
{
    return QString::fromLatin1(method) + u' ' + path;
}

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Quotes and line breaks in a file name would break out of the part's header.
QByteArray dispositionFileName(const QString& fileName)
{
    QString safe = fileName;
    safe.remove(u'"').remove(u'\\').remove(u'\r').remove(u'\n');
    return safe.toUtf8();
}

QHttpMultiPart* avatarForm(const QByteArray& bytes, const QString& fileName)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"avatar\"; filename=\"") + dispositionFileName(fileName) + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());
    part.setBody(bytes);
    form->append(part);
    return form;
}

// Connection failures, time-outs and the other failures below the HTTP layer.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Qt's text for a failed reply quotes the request's address, whose query may carry what a
// diagnostic line must not (search words, identifiers): the quoted address loses its query.
QString failureTextOf(const QNetworkReply& reply)
{
    QString text = reply.errorString();
    const QUrl url = reply.url();
    if (!url.hasQuery())
        return text;
    for (const QUrl::FormattingOptions format : {QUrl::FormattingOptions(QUrl::PrettyDecoded), QUrl::FormattingOptions(QUrl::FullyEncoded)})
        text.replace(url.toString(format), url.toString(format | QUrl::RemoveQuery));
    return text;
}

} // namespace

ApiClient::ApiClient(std::shared_ptr<TokenStorage> tokens, ApiLimits limits)
    : m_tokens(std::move(tokens)), m_limits(limits), m_baseUrl(Env::instance().apiBaseUrl()), m_root(m_baseUrl),
      m_rootPath(m_root.path(QUrl::FullyEncoded))
{
    // A redirect to another origin must not take the bearer token along.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

std::shared_ptr<ApiClient> ApiClient::create(std::shared_ptr<TokenStorage> tokens, ApiLimits limits)
{
    return std::shared_ptr<ApiClient>(new ApiClient(std::move(tokens), limits));
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, QUrlQuery query, bool auth)
{
    return send({"GET", std::move(path), std::move(query), std::nullopt, std::nullopt, !auth});
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, std::shared_ptr<ListReading> list)
{
    return send({"GET", std::move(path), {}, std::nullopt, std::nullopt, false, false, std::move(list)});
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, std::optional<QJsonObject> body, bool auth)
{
    return send({"POST", std::move(path), {}, encoded(body), std::nullopt, !auth});
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, OrderedJsonObject body, bool auth)
{
    return send({"POST", std::move(path), {}, body.toJson(), std::nullopt, !auth});
}

QCoro::Task<ApiResponse> ApiClient::put(QString path, QJsonObject body)
{
    return send({"PUT", std::move(path), {}, encoded(body), std::nullopt, false});
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, QJsonObject body)
{
    return send({"PATCH", std::move(path), {}, encoded(body), std::nullopt, false});
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, OrderedJsonObject body)
{
    return send({"PATCH", std::move(path), {}, body.toJson(), std::nullopt, false});
}

QCoro::Task<ApiResponse> ApiClient::del(QString path, std::optional<QJsonObject> body, QUrlQuery query)
{
    return send({"DELETE", std::move(path), std::move(query), encoded(body), std::nullopt, false});
}

QCoro::Task<ApiResponse> ApiClient::upload(QByteArray bytes, QString fileName)
{
    return send({"POST", QStringLiteral("/me/avatar"), {}, std::nullopt, Call::File{std::move(bytes), std::move(fileName)}, false});
}

void ApiClient::dispose()
{
    m_disposed = true;
    disconnect(this, &ApiClient::sessionExpired, nullptr, nullptr);
}

void ApiClient::announceSessionExpired()
{
    if (!m_disposed)
        emit sessionExpired();
}

QCoro::Task<ApiResponse> ApiClient::send(Call call)
{
    const auto self = shared_from_this();
    auto firstTry = self->perform(call);
    const DecodedReply firstReply = co_await firstTry;
    ApiResponse first = ApiResponse::from(firstReply.body);
    if (first.ok)
        co_return std::move(first);
    const ApiException failure = *first.error;
    if (failure.isAuthFailure() && self->m_tokens->hasSession()) {
        switch (co_await self->refreshSession()) {
        case RefreshOutcome::ok: {
            auto secondTry = self->perform(std::move(call));
            const DecodedReply secondReply = co_await secondTry;
            ApiResponse second = ApiResponse::from(secondReply.body);
            if (second.ok)
                co_return std::move(second);
            throw *second.error;
        }
        case RefreshOutcome::rejected:
            self->announceSessionExpired();
            break;
        case RefreshOutcome::offline:
            break;
        }
    }
    throw failure;
}

QUrl ApiClient::addressOf(const Call& call) const
{
    // A path that carries its own query or fragment is read as a whole address would be.
    if (call.path.contains(u'?') || call.path.contains(u'#'))
        return QUrl(m_baseUrl + call.path);
    QUrl url = m_root;
    url.setPath(m_rootPath + call.path, QUrl::TolerantMode);
    return url;
}

QNetworkRequest ApiClient::prepare(const Call& call)
{
    QUrl url = addressOf(call);
    if (!call.query.isEmpty())
        url.setQuery(call.query);
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_limits.transfer.count()));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (call.body)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!call.skipAuth && !m_tokens->accessToken().isEmpty()) {
        if (m_bearerToken != m_tokens->accessToken()) {
            m_bearerToken = m_tokens->accessToken();
            m_bearerHeader = "Bearer " + m_bearerToken.toUtf8();
        }
        request.setRawHeader(QByteArrayLiteral("Authorization"), m_bearerHeader);
    }
    request.setRawHeader(QByteArrayLiteral("X-CV-Platform"), QByteArrayLiteral("windows"));
    if (!appVersion().isEmpty())
        request.setRawHeader(QByteArrayLiteral("X-CV-App-Version"), appVersion().toUtf8());
    return request;
}

QCoro::Task<ApiClient::DecodedReply> ApiClient::perform(Call call)
{
    const auto self = shared_from_this();
    // Each wait is entered only when it has something to wait for: most requests need neither.
    if (!call.skipAuth) {
        // The stored session is read behind the first frame; a request that may carry it waits.
        if (self->m_tokens->isWarmingUp())
            co_await self->m_tokens->warmedUp();
        if (self->accessNeedsRenewal())
            co_await self->renewAccessAhead();
    }

    const QNetworkRequest request = self->prepare(call);
    QNetworkReply* started = nullptr;
    if (call.file) {
        QHttpMultiPart* form = avatarForm(call.file->bytes, call.file->name);
        started = self->m_network.post(request, form);
        form->setParent(started);
    } else if (call.body) {
        started = call.sendOnce ? sendOnce(self->m_network, request, call.method, *call.body)
                                : self->m_network.sendCustomRequest(request, call.method, *call.body);
    } else if (call.method == "GET") {
        started = self->m_network.get(request);
    } else {
        started = self->m_network.sendCustomRequest(request, call.method);
    }
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(started);
    if (isDebugLogging())
        debugLog("[api] ", described(call.method, call.path));

    BoundedReply bounded(reply.get(), self->m_limits.connect,
                         call.file ? self->m_limits.uploadDeadline : self->m_limits.deadline,
                         self->m_limits.maxReplyBytes);
    co_await reply.get();

    if (bounded.tooLarge()) {
        debugLog("[api] ", described(call.method, call.path) + QStringLiteral(" failed: the reply is larger than ")
                               + QString::number(self->m_limits.maxReplyBytes) + QStringLiteral(" bytes"));
        throw ApiException::unknown();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(reply->error()) || !status.isValid() || bounded.cutShort()) {
        debugLog("[api] ", described(call.method, call.path) + QStringLiteral(" failed: ") + failureTextOf(*reply));
        throw ApiException::network();
    }
    DecodedReply decoded{status.toInt(), {}};
    if (isDebugLogging())
        debugLog("[api] ", QString::number(decoded.status) + u' ' + described(call.method, call.path));
    const QByteArray body = bounded.takeBody();
    // A list read for an earlier try is not this reply's.
    if (call.list)
        call.list->reset();
    if (body.size() < kParsedAsideBytes) {
        decoded.body = ApiResponse::decode(body);
    } else {
        // A failure's body is decoded whole, as its message is read from it.
        QFuture<QJsonValue> parsing = call.list && decoded.status < 500
                                          ? QtConcurrent::run(&decodeReadingList, body, call.list)
                                          : QtConcurrent::run(&ApiResponse::decode, body);
        co_await QFuture<void>(parsing);
        // Taken rather than copied: a copy would leave the document in the future until the
        // awaiter's watcher is deleted, and the UI thread would free it there.
        decoded.body = parsing.takeResult();
    }
    if (decoded.status >= 500)
        throw friendlyFailure(decoded.status, decoded.body, call.path, failureTextOf(*reply));
    co_return decoded;
}

bool ApiClient::accessNeedsRenewal()
{
    if (m_preemptiveRefreshStopped || !m_tokens->hasSession())
        return false;
    const QString& access = m_tokens->accessToken();
    return access.isEmpty() || m_accessExpiry.isExpiring(access);
}

QCoro::Task<> ApiClient::renewAccessAhead()
{
    const auto self = shared_from_this();
    if (co_await self->refreshSession() == RefreshOutcome::rejected) {
        // The request goes on without a bearer token.
        self->announceSessionExpired();
        co_return;
    }
    // A token that still looks expiring (a wrong clock, a failed refresh) would otherwise cost a
    // refresh before every request; the service's rejection still renews the session.
    const QString& access = self->m_tokens->accessToken();
    if (!access.isEmpty() && self->m_accessExpiry.isExpiring(access)) {
        self->m_preemptiveRefreshStopped = true;
        debugLog("[api] ", QStringLiteral("the access token still looks expiring; no more refreshes ahead of time"));
    }
}

QCoro::Task<RefreshOutcome> ApiClient::refreshSession()
{
    const auto self = shared_from_this();
    std::shared_ptr<RefreshFlight> flight = self->m_refreshInFlight;
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        self->m_refreshInFlight = flight;
        runRefresh(self, flight);
    }
    if (!flight->finished)
        co_await qCoro(flight.get(), &RefreshFlight::done);
    if (flight->error)
        std::rethrow_exception(flight->error);
    co_return flight->outcome;
}

QCoro::Task<> ApiClient::runRefresh(std::shared_ptr<ApiClient> self, std::shared_ptr<RefreshFlight> flight)
{
    try {
        flight->outcome = co_await self->doRefresh();
    } catch (...) {
        flight->error = std::current_exception();
    }
    if (self->m_refreshInFlight == flight)
        self->m_refreshInFlight.reset();
    flight->finished = true;
    emit flight->done();
}

QCoro::Task<RefreshOutcome> ApiClient::doRefresh()
{
    const auto self = shared_from_this();
    const QString refresh = self->m_tokens->refreshToken();
    if (refresh.isEmpty())
        co_return RefreshOutcome::rejected;

    // Built before the co_await: GCC 12 destroys a braced temporary of a co_await expression twice.
    // A refresh token is single-use: were the request sent again after its reply was lost, the
    // service could only refuse it, and that would end the session.
    Call call{.method = "POST",
              .path = QStringLiteral("/auth/refresh"),
              .body = OrderedJsonObject{{QStringLiteral("refresh"), refresh}, {QStringLiteral("device_id"), self->m_tokens->deviceId()}}.toJson(),
              .skipAuth = true,
              .sendOnce = true};
    DecodedReply reply;
    bool failed = false;
    try {
        reply = co_await self->perform(std::move(call));
    } catch (const ApiException&) {
        failed = true;
    }
    // Only the service's own envelope can end the session. No connection, a server failure, a
    // time-out or throttling status, or a page that is not the service's envelope (a captive
    // portal, a proxy) leaves the tokens as they are.
    const QJsonValue& decoded = reply.body;
    if (failed || reply.status == 408 || reply.status == 429 || !decoded.toObject().contains(QLatin1String("ok"))) {
        debugLog("[api] ", QStringLiteral("refresh: offline"));
        co_return RefreshOutcome::offline;
    }
    const ApiResponse response = ApiResponse::from(decoded);
    if (!response.ok) {
        debugLog("[api] ", QStringLiteral("refresh: rejected (") + response.error->code() + u')');
        co_await self->m_tokens->clear();
        co_return RefreshOutcome::rejected;
    }
    const QJsonObject data = response.asMap();
    const QString access = data.value(QLatin1String("access")).toString();
    if (access.isEmpty())
        throw ApiException::unknown();
    const QString renewed = data.value(QLatin1String("refresh")).toString();
    co_await self->m_tokens->saveTokens(access, renewed.isEmpty() ? refresh : renewed);
    debugLog("[api] ", QStringLiteral("refresh: ok"));
    co_return RefreshOutcome::ok;
}

} // namespace lirafon

#include "api_client.moc"
