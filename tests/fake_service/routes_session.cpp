// The session and the reports around it: token refresh, error reports, the avatar upload (kept as
// the user's picture), and
// the test controls that open a session and set the refresh policy.
#include "accounts.h"
#include "fake_service.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace fake {

namespace {

const QString kSessionEnded = QStringLiteral("نشست شما به پایان رسیده است. لطفاً دوباره وارد شوید.");
const QString kBadRequest = QStringLiteral("درخواست نامعتبر است.");
// A report with exactly 20 events passes; one with 21 is refused whole, not cut down.
constexpr int kMaxEventsPerReport = 20;

// One part of a form body, as raw bytes. A header or parameter the part lacks leaves its field
// empty, which is how avatar() tells a plain form field from a file.
struct FormPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray body;
};

// Gives the quoted value of one parameter, or an empty array when it is absent. The parameter must
// follow the start or a semicolon, so in `form-data; filename="a.png"; name="avatar"` a search for
// name yields avatar and does not stop inside filename. The parameter goes into the pattern
// unescaped, so pass plain words only.
QByteArray headerParameter(const QByteArray& header, const QByteArray& parameter)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QString::fromLatin1(parameter)));
    return pattern.match(QString::fromUtf8(header)).captured(1).toUtf8();
}

// The parts of a multipart/form-data body.
QList<FormPart> formParts(const Request& request)
{
    const QByteArray contentType = request.headers.value("content-type");
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = contentType.mid(at + 9);
    // For a quoted boundary such as "abc" the closing quote is at index 4, so 3 bytes are taken
    // from index 1.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    QList<FormPart> parts;
    qsizetype start = request.body.indexOf(delimiter);
    while (start >= 0) {
        start += delimiter.size();
        // Two dashes right after a delimiter mark the closing one, with no part behind it.
        if (request.body.mid(start, 2) == "--")
            break;
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the part's body. A last part with no delimiter after it is
        // dropped.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        // Skips the line break that ends the delimiter's line. With start at 10 and next at 50,
        // the chunk is the 38 bytes from 12 up to 49.
        const QByteArray chunk = request.body.mid(start + 2, next - start - 2);
        const qsizetype headerEnd = chunk.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            FormPart part;
            for (const QByteArray& line : chunk.left(headerEnd).split('\n')) {
                // Splitting at the line feed leaves a carriage return at the end of each line,
                // which trimming removes.
                const QByteArray header = line.trimmed();
                // Lower case serves the comparison only; the values are cut from the untouched
                // header, so a file name keeps its case.
                if (header.toLower().startsWith("content-disposition:")) {
                    part.name = headerParameter(header.mid(20), "name");
                    part.fileName = headerParameter(header.mid(20), "filename");
                } else if (header.toLower().startsWith("content-type:")) {
                    part.contentType = header.mid(13).trimmed();
                }
            }
            part.body = chunk.mid(headerEnd + 4);
            parts.append(part);
        }
        // Moves past the line break onto the delimiter itself, where the top of the loop expects
        // to stand.
        start = next + 2;
    }
    return parts;
}

// A missing or non-string token is a malformed request (400), while a token that the sessions will
// not renew is a 401 that carries "login".
Reply refresh(FakeService& service, const Request& request)
{
    const QString token = request.json.value(QStringLiteral("refresh")).toString();
    if (token.isEmpty())
        return failure(400, QStringLiteral("invalid_request"), kBadRequest);
    const std::optional<Tokens> renewed = service.sessions().renew(token);
    if (!renewed)
        return failure(401, QStringLiteral("invalid_refresh"), kSessionEnded, QStringLiteral("login"));
    QJsonObject data{{QStringLiteral("access"), renewed->access}};
    // The key is left out, not sent empty, when the renewal brings no refresh token.
    if (!renewed->refresh.isEmpty())
        data.insert(QStringLiteral("refresh"), renewed->refresh);
    return ok(data);
}

// Checks the whole report before answering: a single bad event refuses all of them. The events are
// only counted, not stored, and no sign-in is asked for.
Reply analytics(const Request& request)
{
    const QJsonValue events = request.json.value(QStringLiteral("events"));
    if (!events.isArray() || events.toArray().isEmpty() || events.toArray().size() > kMaxEventsPerReport)
        return failure(400, QStringLiteral("invalid_events"), kBadRequest);
    for (const QJsonValue& event : events.toArray()) {
        const QJsonObject object = event.toObject();
        if (object.value(QStringLiteral("kind")) != QJsonValue(QStringLiteral("error"))
            || !object.value(QStringLiteral("name")).isString())
            return failure(400, QStringLiteral("invalid_events"), kBadRequest);
    }
    return ok(QJsonObject{{QStringLiteral("received"), events.toArray().size()}});
}

// Takes the first part named "avatar" that has a file name and ignores the rest. The upload is
// logged in the "avatar_uploads" fixture, which the /uploads control reads back.
Reply avatar(FakeService& service, const Request& request)
{
    const int user = service.sessions().userOf(request.bearer);
    if (user == 0)
        return loginRequired();
    for (const FormPart& part : formParts(request)) {
        if (part.name != "avatar" || part.fileName.isEmpty())
            continue;
        QJsonArray uploads = service.fixture(QStringLiteral("avatar_uploads")).toArray();
        uploads.append(QJsonObject{
            {QStringLiteral("user_id"), user},
            {QStringLiteral("file_name"), QString::fromUtf8(part.fileName)},
            {QStringLiteral("content_type"), QString::fromUtf8(part.contentType)},
            {QStringLiteral("size"), part.body.size()},
            {QStringLiteral("sha256"), QString::fromLatin1(QCryptographicHash::hash(part.body, QCryptographicHash::Sha256).toHex())},
        });
        service.setFixture(QStringLiteral("avatar_uploads"), uploads);
        const QString extension = QString::fromUtf8(part.fileName).section(u'.', -1).toLower();
        // Kept as the user's picture and served from now on, so that /auth/me shows it.
        const QString file = QStringLiteral("avatars/%1-%2.%3").arg(user).arg(uploads.size()).arg(extension);
        // The number in the name is the length of the log with this upload included, counted over
        // all users: if two uploads came before, user 7's PNG becomes avatars/7-3.png. A new
        // upload thus gets a new address.
        service.putMedia(file, part.body);
        Accounts accounts(service);
        // A negative index means no account has this id; the upload still succeeds, only no
        // picture is set. The account stores the path without the site, while the reply gives the
        // full address.
        if (const qsizetype account = accounts.findId(user); account >= 0)
            accounts.updateUser(account, {{QStringLiteral("avatar"), QStringLiteral("/media/") + file}});
        return ok(QJsonObject{{QStringLiteral("avatar"), siteOf(request) + QStringLiteral("/media/") + file}});
    }
    // Reached when the body is not multipart or has no fitting part.
    return failure(400, QStringLiteral("missing_file"), QStringLiteral("فایل تصویر ارسال نشده است."));
}

} // namespace

// The handlers hold the service by reference, so it must outlive them.
void registerSessionRoutes(FakeService& service)
{
    service.route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                  [&service](const Request& request) { return refresh(service, request); });
    service.route(QStringLiteral("POST"), QStringLiteral("/analytics"), analytics);
    service.route(QStringLiteral("POST"), QStringLiteral("/me/avatar"),
                  [&service](const Request& request) { return avatar(service, request); });

    // {user_id?, device_id?, device? ({platform, device_name, app_version}), access_ttl? (seconds)}
    // -> {access, refresh}: a signed-in session.
    service.addControl(QStringLiteral("/session"), [&service](const Request& request) {
        const QJsonObject& body = request.json;
        // An empty body opens a session for user 1 with the default lifetime.
        const Tokens tokens = service.sessions().open(
            body.value(QStringLiteral("user_id")).toInt(1), body.value(QStringLiteral("device_id")).toString(),
            body.value(QStringLiteral("access_ttl")).toInteger(Sessions::kDefaultAccessTtl),
            body.value(QStringLiteral("device")).toObject());
        return ok(QJsonObject{{QStringLiteral("access"), tokens.access}, {QStringLiteral("refresh"), tokens.refresh}});
    });
    // {access_ttl?, rotate?}: how later refreshes renew a session.
    service.addControl(QStringLiteral("/session-policy"), [&service](const Request& request) {
        const QJsonObject& body = request.json;
        Sessions& sessions = service.sessions();
        // The current value is the fallback, so a key left out keeps its setting: sending only
        // rotate leaves the lifetime as it was.
        sessions.renewedAccessTtl = body.value(QStringLiteral("access_ttl")).toInteger(sessions.renewedAccessTtl);
        sessions.rotateRefresh = body.value(QStringLiteral("rotate")).toBool(sessions.rotateRefresh);
        return ok(QJsonValue::Null);
    });
    // The avatar files received since the last reset.
    service.addControl(QStringLiteral("/uploads"), [&service](const Request&) {
        // Before the first upload the conversion gives an empty array, not null.
        return ok(service.fixture(QStringLiteral("avatar_uploads")).toArray());
    });
}

} // namespace fake
