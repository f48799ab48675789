/*
 * Picks the exception for a failed reply: the service's own error when the body carries one with a
 * message, otherwise a "network_error" worded from the HTTP status.
 */
#include "transport_failure.h"

#include "api_response.h"
#include "core/utils/log.h"

namespace lirafon {

QString statusMessage(int status)
{
    switch (status) {
    case 404: return QString::fromUtf8(api_messages::kNotFound);
    case 408: return QString::fromUtf8(api_messages::kTimeout);
    case 429: return QString::fromUtf8(api_messages::kTooManyRequests);
    case 500: return QString::fromUtf8(api_messages::kServerError);
    case 502:
    case 503:
    case 504: return QString::fromUtf8(api_messages::kUnavailable);
    default:
        // A status of 418 gives the opening text, "418" and the closing text.
        return QString::fromUtf8(api_messages::kOtherStatusStart) + QString::number(status)
             + QString::fromUtf8(api_messages::kOtherStatusEnd);
    }
}

ApiException friendlyFailure(int status, const QJsonValue& body, const QString& path, const QString& failureText)
{
    const ApiResponse response = ApiResponse::from(body);
    // An error with an empty message counts as no explanation, so the status text takes its place.
    if (!response.ok && response.error && !response.error->message().isEmpty())
        return *response.error;
    // The returned exception carries neither path nor failureText, so this line is where they are
    // recorded.
    debugLog("[api] ", QStringLiteral("خطای ") + QString::number(status) + QStringLiteral(" روی ") + path
                           + QStringLiteral(": ") + failureText);
    return {QStringLiteral("network_error"), statusMessage(status)};
}

} // namespace lirafon
