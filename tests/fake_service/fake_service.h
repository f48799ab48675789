// A stand-in for the streaming service's REST API on 127.0.0.1, for tests and the demo run. State
// lives in memory, seeded from JSON fixture files; test controls below /__control/ make a route
// wait, hold its replies until released, answer a status, reject a token, send malformed JSON,
// lose its reply with the connection or stream a reply of any size at any pace. Media is streamed
// from disk with ranges and validators; controls pace it, cut a file off part way, fail a path,
// ignore ranges, and count the answers open at once, and the media paths asked for are logged.
#pragma once

#include "catalog_data.h"
#include "media_reply.h"
#include "sessions.h"
#include "streamed_reply.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fake {

struct Request {
    QString method;                 // "GET", "POST", …
    QString path;                   // below the REST root as sent, percent-encoded, e.g. "/posts/12"
    QHash<QString, QString> params; // the named segments of the route's pattern, decoded
    QUrlQuery query;
    // The query read as a form decoder reads it: "+" is a space, then percent-decoding.
    QList<std::pair<QString, QString>> queryItems;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
    QJsonObject json;               // the body, when it is a JSON object
    QString bearer;                 // the bearer token, or empty

    // A decoded query value, or none when the key was not sent.
    std::optional<QString> queryValue(const QString& key) const;
};

struct Reply {
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    Reply(int status = 200, QByteArray body = {}, QByteArray contentType = "application/json", Headers headers = {})
        : status(status), body(std::move(body)), contentType(std::move(contentType)), headers(std::move(headers))
    {
    }

    int status;
    QByteArray body;
    QByteArray contentType;
    Headers headers;
};

// Replies in the service's envelope.
Reply ok(const QJsonValue& data, const QJsonObject& meta = {});
Reply failure(int status, const QString& code, const QString& message, const QString& action = {});
// The refusal of a route that needs a signed-in user.
Reply loginRequired();
// The site address as the client reached it ("http://127.0.0.1:PORT"), for addresses of media.
QString siteOf(const Request& request);

class FakeService : public QAbstractHttpServer {
public:
    using Handler = std::function<Reply(const Request&)>;

    // fixturesDir holds the JSON files (read by name with fixture()) and a media/ folder of files
    // served below /media/; a file of mediaDir, when given, goes before one of that folder.
    explicit FakeService(QString fixturesDir, QString mediaDir = {}, QObject* parent = nullptr);

    // A route below the REST root; a pattern segment "{name}" matches any one segment.
    void route(const QString& method, const QString& pattern, Handler handler);
    // A further test control, POST /__control<path> (path "/session" for /__control/session).
    void addControl(const QString& path, Handler handler);
    // Runs on every POST /__control/reset, for state that an area keeps beside the fixtures.
    void onReset(std::function<void()> hook);

    // The sign-in sessions; a request with an access token of theirs that has expired is refused.
    Sessions& sessions() { return m_sessions; }

    // A file served below /media/ until the next reset, before any file of the folders.
    void putMedia(const QString& relativePath, QByteArray bytes);

    // A fixture file's JSON ("app_config" reads app_config.json), as seeded and maybe changed since.
    QJsonValue fixture(const QString& name) const;
    void setFixture(const QString& name, const QJsonValue& value);
    // The "catalog" fixture indexed, made again only when a test has replaced the fixture.
    const Catalog& catalog();

    static constexpr char kRestRoot[] = "/wp-json/lirafon/v1";
    // The site's own page interface (legal texts), routed and logged by its full path.
    static constexpr char kSitePages[] = "/wp-json/wp/v2/pages";

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    struct Fault {
        int delayMs = 0;
        int status = 0;          // 0: answer normally
        QByteArray body;
        QByteArray contentType;
        bool malformed = false;
        bool dropped = false;    // carried out, then the connection closes without the reply
        bool held = false;       // carried out, its reply kept until a release
        std::optional<StreamPlan> stream;
        int times = -1;          // how many requests the fault applies to; -1 for all
    };

    // A control of a media path: its value (a status, a byte) for the next `times` answers.
    struct MediaFault {
        qint64 value = 0;
        int times = -1;          // -1: every answer
    };

    Reply dispatch(Request& request);
    Reply control(const Request& request);
    // Answers a path below /media/, streamed where it is a file or a tone.
    void answerMedia(const QString& relativePath, const Request& request, QHttpServerResponder&& responder,
                     QTcpSocket* socket);
    // The fault of a media path for this answer, counted as used; none when it has none.
    static std::optional<qint64> takeMediaFault(QHash<QString, MediaFault>& faults, const QString& path);
    void loadFixtures();

    QString m_fixturesDir;
    QString m_mediaDir;
    std::vector<Route> m_routes;
    QHash<QString, QJsonValue> m_seed;
    QHash<QString, QJsonValue> m_fixtures;
    QJsonObject m_catalogFixture;
    std::unique_ptr<Catalog> m_catalog;
    QHash<QString, Fault> m_faults;      // by path below the REST root
    // Replies held back, by path, oldest first, each to be written when released.
    QHash<QString, QList<std::function<void()>>> m_heldReplies;
    QSet<QString> m_rejectedTokens;
    QJsonArray m_requestLog;
    QJsonArray m_mediaLog;               // media paths asked for since the reset, oldest first
    QJsonArray m_mediaRanges;            // the Range header of each ("" when none), in the same order
    // The answers being written, by media path, so that a control can break them off.
    QList<std::pair<QString, QPointer<QObject>>> m_mediaWriters;
    // Media files whose answers break off at that byte of the file, the connection closing.
    QHash<QString, MediaFault> m_cutMedia;
    // Media files whose answers stop sending at that byte of the file, the connection left open.
    QHash<QString, MediaFault> m_stalledMedia;
    QHash<QString, MediaFault> m_failedMedia;   // answered with that status
    QHash<QString, MediaFault> m_rangesIgnored; // answered whole, whatever the range asked
    QHash<QString, QByteArray> m_redirectedMedia; // answered 302 to that location
    MediaPace m_mediaPace;
    QString m_mediaPacePrefix;           // the media paths paced; "" for all
    std::shared_ptr<OpenMediaReplies> m_openMedia = std::make_shared<OpenMediaReplies>();
    QHash<QString, QByteArray> m_putMedia;   // by path below /media/
    QHash<QString, Handler> m_controls;
    std::vector<std::function<void()>> m_resetHooks;
    Sessions m_sessions;
};

// Registers the routes of each area of the API.
void registerAppRoutes(FakeService& service);
void registerSessionRoutes(FakeService& service);
void registerAuthRoutes(FakeService& service);
// With demoLibrary, the demo listener (user 1) starts with liked tracks and posts, as a listener
// of some standing would; the tests start from an empty library.
void registerCatalogRoutes(FakeService& service, bool demoLibrary = false);
void registerPlayerRoutes(FakeService& service);
void registerDownloadRoutes(FakeService& service);
void registerSupportRoutes(FakeService& service);
void registerAccountRoutes(FakeService& service);

} // namespace fake
