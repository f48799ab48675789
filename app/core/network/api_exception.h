// The one failure type of every call to the REST service, carrying the Persian sentence to show.
#pragma once

#include "core/utils/user_facing_error.h"

#include <QString>

#include <optional>

namespace lirafon {

// Fixed messages for failures the service did not explain itself.
namespace api_messages {
inline constexpr char kNetwork[] = "اتصال به سرور برقرار نشد. اینترنت را بررسی کنید.";
inline constexpr char kUnreadable[] = "پاسخ سرور قابل خواندن نبود.";
inline constexpr char kUnknown[] = "خطای ناشناخته رخ داد.";
} // namespace api_messages

// A UserFacingError, so that every screen shows its message as it is.
class ApiException : public UserFacingError {
public:
    ApiException(QString code, QString message, std::optional<QString> action = std::nullopt);

    // The connection failed or timed out.
    static ApiException network();
    // The reply could not be read as the service's envelope.
    static ApiException unknown();

    const QString& code() const { return m_code; }
    const std::optional<QString>& action() const { return m_action; }

    // The service rejected the session's access token: refresh and try once more.
    bool isAuthFailure() const;
    // The session cannot be renewed: the user has to sign in again.
    bool needsLogin() const;

    // "ApiException(code): message"
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    std::optional<QString> m_action;
    QByteArray m_what;
};

} // namespace lirafon
