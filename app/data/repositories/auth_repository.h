// Every /auth endpoint of the service: identifier check, password sign-in, sign-up, SMS code,
// password reset, the current user and sign-out. A new session's tokens are stored before its user
// is handed back; every sign-in describes this computer. Failures reach the caller as ApiException
// (a reply with a value of the wrong JSON type as JsonTypeError), except in logout.
#pragma once

#include "data/models/app_user.h"
#include "data/models/auth_results.h"

#include "core/platform/device_info.h"
#include "core/utils/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace lirafon {

class ApiClient;
class TokenStorage;

class AuthRepository : public std::enable_shared_from_this<AuthRepository> {
public:
    static std::shared_ptr<AuthRepository> create(std::shared_ptr<ApiClient> client, std::shared_ptr<TokenStorage> tokens);

    QCoro::Task<IdentifierCheck> check(QString identifier);
    QCoro::Task<AppUser> login(QString identifier, QString password);
    // Sign-up ("register" is a keyword of the language).
    QCoro::Task<AppUser> registerAccount(QString identifier, QString firstName, QString lastName, QString password,
                                         QString email);
    QCoro::Task<OtpChallenge> requestOtp(QString mobile);
    QCoro::Task<OtpResult> verifyOtp(QString mobile, QString code);
    QCoro::Task<AppUser> completeOtpSignup(QString signupToken, QString firstName, QString lastName, QString email,
                                           QString password);
    QCoro::Task<ForgotChannel> forgotRequest(QString identifier);
    // The reset token, "" when the service gave none.
    QCoro::Task<QString> forgotVerify(QString identifier, QString code);
    QCoro::Task<> forgotReset(QString identifier, QString resetToken, QString password);
    QCoro::Task<AppUser> me();
    // Tells the service, swallows every failure, then forgets the tokens: never fails.
    QCoro::Task<> logout();
    // Forgets the tokens without telling the service.
    QCoro::Task<> logoutLocal();

private:
    // This computer as the sign-ins describe it, keys in their documented order; made at the first
    // use, once the installation's identifier has been read, and kept.
    QCoro::Task<OrderedJsonObject> deviceJson();
    AuthRepository(std::shared_ptr<ApiClient> client, std::shared_ptr<TokenStorage> tokens);

    // Stores the tokens of a new session and reads its user.
    QCoro::Task<AppUser> persist(QJsonObject data);
    // Its keys go out in the order given, as the service documents each body.
    QCoro::Task<QJsonObject> postWithoutSession(QString path, OrderedJsonObject body);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<TokenStorage> m_tokens;
    std::optional<DeviceInfo> m_device;
};

} // namespace lirafon
