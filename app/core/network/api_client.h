// The client's only way to the REST service. It adds the bearer token and the client headers,
// renews an access token shortly before it expires, refreshes once and retries once when the
// service rejects the session, shares one refresh between all callers, and announces a session
// that cannot be renewed through sessionExpired().
#pragma once

#include "api_limits.h"
#include "api_response.h"
#include "list_reading.h"
#include "refresh_outcome.h"
#include "token_expiry.h"

#include "core/storage/token_storage.h"
#include "core/utils/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QJsonValue>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace lirafon {

class ApiClient : public QObject, public std::enable_shared_from_this<ApiClient> {
    Q_OBJECT
public:
    // Requests go below Env's REST root as it is when the client is created.
    static std::shared_ptr<ApiClient> create(std::shared_ptr<TokenStorage> tokens, ApiLimits limits = {});

    // Each verb completes with the success envelope or throws ApiException. auth false sends the
    // request without a bearer token and without renewing the session first.
    QCoro::Task<ApiResponse> get(QString path, QUrlQuery query = {}, bool auth = true);
    // A GET whose reply's list under data.<list's key>, in a long reply, `list` reads while it is
    // parsed (list_reading.h); the envelope then holds it empty.
    QCoro::Task<ApiResponse> get(QString path, std::shared_ptr<ListReading> list);
    QCoro::Task<ApiResponse> post(QString path, std::optional<QJsonObject> body = std::nullopt, bool auth = true);
    // A POST whose body keeps its keys in the order given.
    QCoro::Task<ApiResponse> post(QString path, OrderedJsonObject body, bool auth = true);
    QCoro::Task<ApiResponse> put(QString path, QJsonObject body);
    QCoro::Task<ApiResponse> patch(QString path, QJsonObject body);
    // A PATCH whose body keeps its keys in the order given.
    QCoro::Task<ApiResponse> patch(QString path, OrderedJsonObject body);
    // DELETE ("delete" itself is a keyword).
    QCoro::Task<ApiResponse> del(QString path, std::optional<QJsonObject> body = std::nullopt, QUrlQuery query = {});
    // The avatar: a multipart POST to /me/avatar with one file part "avatar".
    QCoro::Task<ApiResponse> upload(QByteArray bytes, QString fileName);

    // Ends the session-expired announcements.
    void dispose();

    const std::shared_ptr<TokenStorage>& tokenStorage() const { return m_tokens; }

signals:
    void sessionExpired();

private:
    struct Call;
    // A reply of the HTTP layer with its body decoded (undefined when it is not JSON).
    struct DecodedReply {
        int status = 0;
        QJsonValue body;
    };
    class RefreshFlight;

    ApiClient(std::shared_ptr<TokenStorage> tokens, ApiLimits limits);

    QCoro::Task<ApiResponse> send(Call call);
    QCoro::Task<DecodedReply> perform(Call call);
    QNetworkRequest prepare(const Call& call);
    QUrl addressOf(const Call& call) const;
    // Whether the access token should be renewed before it is sent.
    bool accessNeedsRenewal();
    QCoro::Task<> renewAccessAhead();
    QCoro::Task<RefreshOutcome> refreshSession();
    QCoro::Task<RefreshOutcome> doRefresh();
    static QCoro::Task<> runRefresh(std::shared_ptr<ApiClient> self, std::shared_ptr<RefreshFlight> flight);
    void announceSessionExpired();

    QNetworkAccessManager m_network;
    std::shared_ptr<TokenStorage> m_tokens;
    ApiLimits m_limits;
    QString m_baseUrl;
    // The root parsed once: a request's address only adds its path to it.
    QUrl m_root;
    QString m_rootPath;
    // The bearer header of the token last sent, made again only when the token changes.
    QString m_bearerToken;
    QByteArray m_bearerHeader;
    TokenExpiry m_accessExpiry;
    std::shared_ptr<RefreshFlight> m_refreshInFlight;
    bool m_preemptiveRefreshStopped = false;
    bool m_disposed = false;
};

} // namespace lirafon
