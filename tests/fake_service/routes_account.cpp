// The account's own edits: the profile (PATCH /me), removing the picture, changing the password
// and deleting the account, each for the signed-in user.
#include "accounts.h"
#include "auth_messages.h"
#include "fake_service.h"

namespace fake {

namespace {

// Counted in QString's UTF-16 units: 7 are refused, 8 pass. routes_auth.cpp has its own constant
// for sign-up and reset, so change both together.
constexpr int kMinimumPassword = 8;

// The checks come first and updateUser last, so a refused request changes nothing.
Reply updateProfile(const Request& request, Accounts& accounts, qsizetype account)
{
    const QJsonObject& body = request.json;
    const QString name = body.value(QStringLiteral("display_name")).toString().trimmed();
    if (name.isEmpty())
        return failure(422, QStringLiteral("invalid_name"), QStringLiteral("نام نمایشی را وارد کنید."));
    // A key the body lacks reads as an empty string, or false for is_public, and still goes into
    // fields; a client has to send the whole form, not only what changed.
    QJsonObject fields{
        {QStringLiteral("display_name"), name},
        {QStringLiteral("nickname"), body.value(QStringLiteral("nickname")).toString()},
        {QStringLiteral("description"), body.value(QStringLiteral("description")).toString()},
        {QStringLiteral("city"), body.value(QStringLiteral("city")).toString()},
        {QStringLiteral("profile_public"), body.value(QStringLiteral("is_public")).toBool()},
    };
    // Without an e-mail the stored address stays.
    if (body.contains(QStringLiteral("email"))) {
        const QString email = body.value(QStringLiteral("email")).toString().trimmed();
        // An empty address is not looked up, so it cannot conflict. Finding the user's own account
        // is no conflict either: owner equals account when the address is unchanged.
        const qsizetype owner = email.isEmpty() ? -1 : accounts.find(email);
        if (owner >= 0 && owner != account)
            return failure(409, QStringLiteral("email_exists"), QStringLiteral("این ایمیل برای حساب دیگری ثبت شده است."));
        fields.insert(QStringLiteral("email"), email);
    }
    accounts.updateUser(account, fields);
    return ok(QJsonObject{{QStringLiteral("user"), shownUser(accounts.user(account), request)}});
}

Reply changePassword(const Request& request, Accounts& accounts, qsizetype account)
{
    // Compared untrimmed, so spaces count as part of a password.
    if (request.json.value(QStringLiteral("current_password")).toString() != accounts.password(account))
        return failure(422, QStringLiteral("wrong_password"), QStringLiteral("رمز عبور فعلی درست نیست."));
    const QString next = request.json.value(QStringLiteral("new_password")).toString();
    if (next.size() < kMinimumPassword)
        return failure(422, QStringLiteral("weak_password"), auth_messages::kWeakPassword);
    accounts.setPassword(account, next);
    return ok(QJsonValue::Null);
}

Reply deleteAccount(FakeService& service, const Request& request, Accounts& accounts, qsizetype account)
{
    if (request.json.value(QStringLiteral("password")).toString() != accounts.password(account))
        return failure(422, QStringLiteral("wrong_password"), QStringLiteral("رمز عبور درست نیست."));
    // The sessions are closed while the account still exists, because the user id is read from it;
    // after remove the index no longer stands for this user.
    service.sessions().closeUser(accounts.user(account).value(QStringLiteral("id")).toInt());
    accounts.remove(account);
    return ok(QJsonValue::Null);
}

} // namespace

void registerAccountRoutes(FakeService& service)
{
    // Wraps a handler so that it runs only for a bearer whose session leads to an account;
    // handlers can therefore use the index unchecked. Accounts is built anew for each request, and
    // service is held by reference, so it must outlive its routes.
    const auto route = [&service](const char* method, const char* pattern,
                                  std::function<Reply(const Request&, Accounts&, qsizetype)> handler) {
        service.route(QString::fromLatin1(method), QString::fromLatin1(pattern), [&service, handler](const Request& request) {
            Accounts accounts(service);
            const qsizetype account = accounts.findId(service.sessions().userOf(request.bearer));
            return account < 0 ? loginRequired() : handler(request, accounts, account);
        });
    };
    route("PATCH", "/me", updateProfile);
    route("DELETE", "/me/avatar", [](const Request&, Accounts& accounts, qsizetype account) {
        accounts.updateUser(account, {{QStringLiteral("avatar"), QString()}});
        return ok(QJsonObject{{QStringLiteral("avatar"), QString()}});
    });
    route("POST", "/me/password", changePassword);
    // Deleting needs service as well, to close the sessions, hence the lambda around it.
    route("DELETE", "/account", [&service](const Request& request, Accounts& accounts, qsizetype account) {
        return deleteAccount(service, request, accounts, account);
    });
}

} // namespace fake
