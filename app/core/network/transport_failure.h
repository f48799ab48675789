// How a reply the HTTP layer does not accept (a status of 500 or more) becomes an ApiException.
#pragma once

#include "api_exception.h"

#include <QJsonValue>

namespace lirafon {

namespace api_messages {
inline constexpr char kNotFound[] = "این آدرس روی سرور پیدا نشد.";
inline constexpr char kTimeout[] = "پاسخ سرور دیر شد. دوباره تلاش کنید.";
inline constexpr char kTooManyRequests[] = "درخواست‌ها بیش از حد مجاز است. کمی صبر کنید.";
inline constexpr char kServerError[] = "خطای سرور. کمی بعد دوباره تلاش کنید.";
inline constexpr char kUnavailable[] = "سرور در دسترس نیست. کمی بعد دوباره تلاش کنید.";
// Followed by the status and kOtherStatusEnd.
inline constexpr char kOtherStatusStart[] = "ارتباط با سرور ناموفق بود (کد ";
inline constexpr char kOtherStatusEnd[] = ").";
} // namespace api_messages

// The service's own failure when the body explains it; otherwise a "network_error" whose message
// is chosen by the status. path and failureText only feed the diagnostic line.
ApiException friendlyFailure(int status, const QJsonValue& body, const QString& path, const QString& failureText);

// The message of the status table for a reply that carried no explanation.
QString statusMessage(int status);

} // namespace lirafon
