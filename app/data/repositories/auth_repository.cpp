#include "auth_repository.h"

#include "core/network/api_client.h"
#include "core/storage/token_storage.h"
#include "core/utils/json_reader.h"
#include "core/utils/json_text.h"
#include "core/utils/record_ordered_json.h"

namespace lirafon {

namespace {

// "first last", trimmed, as the service names a new account.
QString fullName(const QString& firstName, const QString& lastName)
{
    return (firstName + u' ' + lastName).trimmed();
}

} // namespace

std::shared_ptr<AuthRepository> AuthRepository::create(std::shared_ptr<ApiClient> client, std::shared_ptr<TokenStorage> tokens)
{
    return std::shared_ptr<AuthRepository>(new AuthRepository(std::move(client), std::move(tokens)));
}

AuthRepository::AuthRepository(std::shared_ptr<ApiClient> client, std::shared_ptr<TokenStorage> tokens)
    : m_client(std::move(client))
    , m_tokens(std::move(tokens))
{
}

QCoro::Task<OrderedJsonObject> AuthRepository::deviceJson()
{
    const auto self = shared_from_this();
    co_await m_tokens->warmedUp();
    if (!m_device)
        m_device = DeviceInfo::current(m_tokens->deviceId());
    co_return recordToOrderedJson(*m_device);
}

QCoro::Task<QJsonObject> AuthRepository::postWithoutSession(QString path, OrderedJsonObject body)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->post(std::move(path), std::move(body), false);
    co_return reply.asMap();
}

QCoro::Task<AppUser> AuthRepository::persist(QJsonObject data)
{
    const auto self = shared_from_this();
    const QString access = jsonText(data.value(QStringLiteral("access"))).value_or(QString());
    const QString refresh = jsonText(data.value(QStringLiteral("refresh"))).value_or(QString());
    co_await m_tokens->saveTokens(access, refresh);
    co_return AppUser::fromReplyData(data);
}

QCoro::Task<IdentifierCheck> AuthRepository::check(QString identifier)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier}};
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/check"), std::move(body));
    co_return IdentifierCheck::fromJson(data);
}

QCoro::Task<AppUser> AuthRepository::login(QString identifier, QString password)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier}, {QStringLiteral("password"), password}};
    const OrderedJsonObject device = co_await deviceJson();
    body.insert(QStringLiteral("device"), device);
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/login"), std::move(body));
    co_return co_await persist(data);
}

QCoro::Task<AppUser> AuthRepository::registerAccount(QString identifier, QString firstName, QString lastName,
                                                     QString password, QString email)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier},
                           {QStringLiteral("first_name"), firstName},
                           {QStringLiteral("last_name"), lastName},
                           {QStringLiteral("name"), fullName(firstName, lastName)},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("email"), email}};
    const OrderedJsonObject device = co_await deviceJson();
    body.insert(QStringLiteral("device"), device);
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/register"), std::move(body));
    co_return co_await persist(data);
}

QCoro::Task<OtpChallenge> AuthRepository::requestOtp(QString mobile)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("mobile"), mobile}};
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/otp/request"), std::move(body));
    OtpChallenge defaults;
    defaults.masked = mobile;
    co_return recordFromJson(data, std::move(defaults));
}

QCoro::Task<OtpResult> AuthRepository::verifyOtp(QString mobile, QString code)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("mobile"), mobile}, {QStringLiteral("code"), code}};
    const OrderedJsonObject device = co_await deviceJson();
    body.insert(QStringLiteral("device"), device);
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/otp/verify"), std::move(body));
    if (JsonReader(data).flag("needs_profile"))
        co_return OtpResult{std::nullopt, jsonText(data.value(QStringLiteral("signup_token")))};
    AppUser user = co_await persist(data);
    co_return OtpResult{std::move(user), std::nullopt};
}

QCoro::Task<AppUser> AuthRepository::completeOtpSignup(QString signupToken, QString firstName, QString lastName,
                                                       QString email, QString password)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("signup_token"), signupToken},
                           {QStringLiteral("first_name"), firstName},
                           {QStringLiteral("last_name"), lastName},
                           {QStringLiteral("name"), fullName(firstName, lastName)},
                           {QStringLiteral("email"), email},
                           {QStringLiteral("password"), password}};
    const OrderedJsonObject device = co_await deviceJson();
    body.insert(QStringLiteral("device"), device);
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/otp/complete"), std::move(body));
    co_return co_await persist(data);
}

QCoro::Task<ForgotChannel> AuthRepository::forgotRequest(QString identifier)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier}};
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/forgot/request"), std::move(body));
    co_return ForgotChannel::fromJson(data);
}

QCoro::Task<QString> AuthRepository::forgotVerify(QString identifier, QString code)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier}, {QStringLiteral("code"), code}};
    const QJsonObject data = co_await postWithoutSession(QStringLiteral("/auth/forgot/verify"), std::move(body));
    co_return JsonReader(data).text("reset_token");
}

QCoro::Task<> AuthRepository::forgotReset(QString identifier, QString resetToken, QString password)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("identifier"), identifier},
                           {QStringLiteral("reset_token"), resetToken},
                           {QStringLiteral("password"), password}};
    co_await postWithoutSession(QStringLiteral("/auth/forgot/reset"), std::move(body));
}

QCoro::Task<AppUser> AuthRepository::me()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/auth/me"));
    co_return AppUser::fromReplyData(reply.asMap());
}

QCoro::Task<> AuthRepository::logout()
{
    const auto self = shared_from_this();
    co_await m_tokens->warmedUp();
    OrderedJsonObject body{{QStringLiteral("device_id"), m_tokens->deviceId()}};
    try {
        co_await m_client->post(QStringLiteral("/auth/logout"), std::move(body));
    } catch (...) {
        // Signing out never fails: the session ends here whatever the service says.
    }
    co_await m_tokens->clear();
}

QCoro::Task<> AuthRepository::logoutLocal()
{
    const auto self = shared_from_this();
    co_await m_tokens->clear();
}

} // namespace lirafon
