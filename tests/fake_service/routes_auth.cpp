// Signing in: identifier check, password sign-in, sign-up, SMS codes, password reset, the current
// user and signing out. Accounts come from the "users" fixture and change with sign-ups and
// resets; codes, sign-up and reset tokens wait in the "auth_pending" fixture, so that a reset of
// the service forgets them too. Every code is also returned as dev_code, as the service does in
// development.
#include "accounts.h"
#include "auth_messages.h"
#include "fake_service.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace fake {

namespace {

using namespace auth_messages;

// Asked wherever a password is set here: both sign-ups and the reset.
constexpr int kMinimumPassword = 8;
constexpr int kRetryAfterSeconds = 60;

// A key that is missing or holds no string gives an empty string, so callers test only for empty.
// Passwords are read from the JSON directly instead, because trimming would change them.
QString field(const Request& request, const char* key)
{
    return request.json.value(QLatin1String(key)).toString().trimmed();
}

bool isMobile(const QString& identifier)
{
    // Eleven ASCII digits starting with 09. A number written with a country code or in Persian
    // digits does not match, and check then calls it a username.
    static const QRegularExpression mobile(QStringLiteral("^09[0-9]{9}$"));
    return mobile.match(identifier).hasMatch();
}

QString newCode()
{
    // Draws 0 to 999999 and pads to six places, so 42 becomes "000042"; the code stays a string
    // throughout, or its leading zeros would be lost.
    return QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

QString newToken()
{
    // Two 64-bit draws in hexadecimal, unpadded, so the length varies up to 32 characters.
    return QString::number(QRandomGenerator::global()->generate64(), 16) +
           QString::number(QRandomGenerator::global()->generate64(), 16);
}

// "0912***4567", "sa***@lirafon.ir": where a code went, without showing all of it.
QString masked(const QString& identifier)
{
    if (isMobile(identifier))
        return identifier.left(4) + QStringLiteral("***") + identifier.right(4);
    const qsizetype at = identifier.indexOf(u'@');
    if (at > 0)
        return identifier.left(qMin<qsizetype>(2, at)) + QStringLiteral("***") + identifier.mid(at);
    return identifier.left(2) + QStringLiteral("***");
}

// Codes and tokens that wait for their next step, by kind ("otp", "signup", "forgot", "reset").
class Pending {
public:
    // Copies the whole fixture. Each change writes that copy back, so of two objects alive at once
    // the later save would undo the other's; use one at a time, as the handlers do.
    explicit Pending(FakeService& service)
        : m_service(service)
        , m_pending(service.fixture(QStringLiteral("auth_pending")).toObject())
    {
    }

    // Removes the entry so that it works once. An absent key gives an empty string.
    QString take(const QString& kind, const QString& key)
    {
        QJsonObject entries = m_pending.value(kind).toObject();
        const QString value = entries.take(key).toString();
        m_pending.insert(kind, entries);
        save();
        return value;
    }
    QString peek(const QString& kind, const QString& key) const
    {
        return m_pending.value(kind).toObject().value(key).toString();
    }
    // One value per key: a newer code for the same number or identifier replaces the earlier one,
    // which then stops working.
    void put(const QString& kind, const QString& key, const QString& value)
    {
        QJsonObject entries = m_pending.value(kind).toObject();
        entries.insert(key, value);
        m_pending.insert(kind, entries);
        save();
    }

private:
    void save() { m_service.setFixture(QStringLiteral("auth_pending"), m_pending); }

    FakeService& m_service;
    QJsonObject m_pending;
};

// A sign-in: a new session for the account on the device the request describes.
Reply newSession(FakeService& service, const Accounts& accounts, qsizetype account, const Request& request)
{
    const QJsonObject user = accounts.user(account);
    const QJsonObject device = request.json.value(QStringLiteral("device")).toObject();
    // The id comes from the stored account, so a new account has to be added before its session
    // opens. A request without a device gives an empty device_id and an empty object.
    const Tokens tokens = service.sessions().open(user.value(QStringLiteral("id")).toInt(),
                                                  device.value(QStringLiteral("device_id")).toString(),
                                                  Sessions::kDefaultAccessTtl, device);
    return ok(QJsonObject{{QStringLiteral("access"), tokens.access},
                          {QStringLiteral("refresh"), tokens.refresh},
                          {QStringLiteral("user"), shownUser(user, request)}});
}

QJsonObject newUser(const Request& request, const QString& identifier)
{
    const QString email = field(request, "email");
    const QString name = field(request, "name");
    return QJsonObject{{QStringLiteral("username"), email.isEmpty() ? identifier : email.section(u'@', 0, 0)},
                       {QStringLiteral("display_name"), name},
                       {QStringLiteral("nickname"), field(request, "first_name")},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("phone"), isMobile(identifier) ? identifier : QString()},
                       {QStringLiteral("avatar"), QString()},
                       {QStringLiteral("description"), QString()},
                       {QStringLiteral("city"), QString()},
                       {QStringLiteral("profile_public"), false}};
}

Reply check(FakeService& service, const Request& request)
{
    const QString identifier = field(request, "identifier");
    if (identifier.isEmpty())
        return failure(422, QStringLiteral("invalid_identifier"), kMissingFields);
    const bool mobile = isMobile(identifier);
    const QString type = mobile ? QStringLiteral("mobile")
                                : identifier.contains(u'@') ? QStringLiteral("email") : QStringLiteral("username");
    const bool known = Accounts(service).find(identifier) >= 0;
    // A mobile number goes to the code whether or not it has an account; verifyOtp settles that
    // later. Other identifiers go to the password when known, else to sign-up.
    const QString next = mobile ? QStringLiteral("otp") : known ? QStringLiteral("password") : QStringLiteral("register");
    return ok(QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("next"), next}});
}

Reply login(FakeService& service, const Request& request)
{
    const Accounts accounts(service);
    const qsizetype account = accounts.find(field(request, "identifier"));
    // The index is tested first, since a negative one names no account. An unknown identifier and
    // a wrong password get the same answer.
    if (account < 0 || accounts.password(account) != request.json.value(QStringLiteral("password")).toString())
        return failure(401, QStringLiteral("invalid_credentials"), kWrongCredentials);
    return newSession(service, accounts, account, request);
}

Reply registerAccount(FakeService& service, const Request& request)
{
    const QString identifier = field(request, "identifier");
    const QString password = request.json.value(QStringLiteral("password")).toString();
    if (identifier.isEmpty() || field(request, "first_name").isEmpty())
        return failure(422, QStringLiteral("missing_fields"), kMissingFields);
    if (password.size() < kMinimumPassword)
        return failure(422, QStringLiteral("weak_password"), kWeakPassword);
    Accounts accounts(service);
    // Both the identifier and the separate e-mail must be free; an empty e-mail is left out of the
    // search.
    if (accounts.find(identifier) >= 0 || (!field(request, "email").isEmpty() && accounts.find(field(request, "email")) >= 0))
        return failure(409, QStringLiteral("account_exists"), kAccountExists);
    QJsonObject user = newUser(request, identifier);
    // An identifier that is an e-mail wins over the email field.
    if (identifier.contains(u'@'))
        user.insert(QStringLiteral("email"), identifier);
    const qsizetype account = accounts.add(user, password);
    return newSession(service, accounts, account, request);
}

Reply requestOtp(FakeService& service, const Request& request)
{
    const QString mobile = field(request, "mobile");
    if (!isMobile(mobile))
        return failure(422, QStringLiteral("invalid_mobile"), kInvalidMobile);
    const QString code = newCode();
    Pending(service).put(QStringLiteral("otp"), mobile, code);
    return ok(QJsonObject{{QStringLiteral("dev_code"), code},
                          {QStringLiteral("masked"), masked(mobile)},
                          {QStringLiteral("retry_after"), kRetryAfterSeconds}});
}

// The second step of signing in by SMS: a known number gets a session at once, an unknown one a
// sign-up token for completeOtpSignup.
Reply verifyOtp(FakeService& service, const Request& request)
{
    const QString mobile = field(request, "mobile");
    Pending pending(service);
    const QString expected = pending.peek(QStringLiteral("otp"), mobile);
    // Without the empty test, a number with no waiting code and a request without a code would
    // match, both being empty. A wrong code leaves the waiting one in place, since peek removes
    // nothing.
    if (expected.isEmpty() || expected != field(request, "code"))
        return failure(422, QStringLiteral("invalid_code"), kWrongCode);
    pending.take(QStringLiteral("otp"), mobile);
    const Accounts accounts(service);
    const qsizetype account = accounts.find(mobile);
    if (account >= 0)
        return newSession(service, accounts, account, request);
    const QString token = newToken();
    // Keyed by the token with the number as its value, so completeOtpSignup learns the number from
    // here and not from the client.
    pending.put(QStringLiteral("signup"), token, mobile);
    return ok(QJsonObject{{QStringLiteral("needs_profile"), true}, {QStringLiteral("signup_token"), token}});
}

Reply completeOtpSignup(FakeService& service, const Request& request)
{
    const QString mobile = Pending(service).peek(QStringLiteral("signup"), field(request, "signup_token"));
    if (mobile.isEmpty())
        return failure(422, QStringLiteral("signup_expired"), kSignupExpired);
    const QString password = request.json.value(QStringLiteral("password")).toString();
    if (field(request, "first_name").isEmpty())
        return failure(422, QStringLiteral("missing_fields"), kMissingFields);
    if (password.size() < kMinimumPassword)
        return failure(422, QStringLiteral("weak_password"), kWeakPassword);
    // The token is taken only once the form has passed, so a client told of a weak password can
    // send the form again with the same token.
    Pending(service).take(QStringLiteral("signup"), field(request, "signup_token"));
    Accounts accounts(service);
    const qsizetype account = accounts.add(newUser(request, mobile), password);
    return newSession(service, accounts, account, request);
}

Reply forgotRequest(FakeService& service, const Request& request)
{
    const QString identifier = field(request, "identifier");
    const Accounts accounts(service);
    const qsizetype account = accounts.find(identifier);
    if (account < 0)
        return failure(404, QStringLiteral("not_found"), kNoAccount);
    const QString code = newCode();
    // Lower case here and in the two later steps, so "Sara" and "sara" reach the same entry. The
    // key is the identifier as given, not the account: a code asked for by e-mail is not found by
    // username.
    Pending(service).put(QStringLiteral("forgot"), identifier.toLower(), code);
    const QString email = accounts.user(account).value(QStringLiteral("email")).toString();
    return ok(QJsonObject{{QStringLiteral("masked"), masked(email.isEmpty() ? identifier : email)},
                          {QStringLiteral("dev_code"), code}});
}

Reply forgotVerify(FakeService& service, const Request& request)
{
    const QString identifier = field(request, "identifier").toLower();
    Pending pending(service);
    const QString expected = pending.peek(QStringLiteral("forgot"), identifier);
    if (expected.isEmpty() || expected != field(request, "code"))
        return failure(422, QStringLiteral("invalid_code"), kWrongCode);
    pending.take(QStringLiteral("forgot"), identifier);
    const QString token = newToken();
    // Unlike the sign-up token, this one is the value and the identifier the key, so forgotReset
    // needs both from the client, and a newer token replaces an older one.
    pending.put(QStringLiteral("reset"), identifier, token);
    return ok(QJsonObject{{QStringLiteral("reset_token"), token}});
}

Reply forgotReset(FakeService& service, const Request& request)
{
    const QString identifier = field(request, "identifier");
    Pending pending(service);
    const QString expected = pending.peek(QStringLiteral("reset"), identifier.toLower());
    if (expected.isEmpty() || expected != field(request, "reset_token"))
        return failure(422, QStringLiteral("invalid_code"), kWrongCode);
    const QString password = request.json.value(QStringLiteral("password")).toString();
    if (password.size() < kMinimumPassword)
        return failure(422, QStringLiteral("weak_password"), kWeakPassword);
    Accounts accounts(service);
    const qsizetype account = accounts.find(identifier);
    if (account < 0)
        return failure(404, QStringLiteral("not_found"), kNoAccount);
    // Taken after the checks have passed, so a refused password does not cost the token; once
    // taken, it cannot reset again.
    pending.take(QStringLiteral("reset"), identifier.toLower());
    accounts.setPassword(account, password);
    return ok(QJsonObject{{QStringLiteral("reset"), true}});
}

Reply me(FakeService& service, const Request& request)
{
    const Accounts accounts(service);
    // The bearer's session gives a user id and findId turns it into an index; an id without an
    // account is answered as not signed in.
    const qsizetype account = accounts.findId(service.sessions().userOf(request.bearer));
    if (account < 0)
        return loginRequired();
    return ok(QJsonObject{{QStringLiteral("user"), shownUser(accounts.user(account), request)}});
}

} // namespace

void registerAuthRoutes(FakeService& service)
{
    // The handler pointer is copied into the stored lambda, because post's own parameters are gone
    // when a request arrives; service is a reference and must outlive its routes.
    const auto post = [&service](const char* path, Reply (*handler)(FakeService&, const Request&)) {
        service.route(QStringLiteral("POST"), QString::fromLatin1(path),
                      [&service, handler](const Request& request) { return handler(service, request); });
    };
    post("/auth/check", check);
    post("/auth/login", login);
    post("/auth/register", registerAccount);
    post("/auth/otp/request", requestOtp);
    post("/auth/otp/verify", verifyOtp);
    post("/auth/otp/complete", completeOtpSignup);
    post("/auth/forgot/request", forgotRequest);
    post("/auth/forgot/verify", forgotVerify);
    post("/auth/forgot/reset", forgotReset);
    service.route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                  [&service](const Request& request) { return me(service, request); });
}

} // namespace fake
