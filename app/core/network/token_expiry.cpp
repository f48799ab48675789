/*
 * Tells whether an access token is about to expire by decoding the middle part of the JWT and
 * comparing its "exp" with the clock. The last token and its result are kept, so decoding runs
 * again only when the token changes.
 */
#include "token_expiry.h"

#include "core/utils/whole_number.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lirafon {

namespace {

constexpr qint64 kExpiryMarginMs = 30'000;

std::optional<qint64> expiryOf(const QString& token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    QByteArray payload = parts[1].toLatin1();
    // JWTs leave out the base64 padding: a payload of 6 characters gets two '=' to reach 8.
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue exp = document.object().value(QLatin1String("exp"));
    if (!exp.isDouble())
        return std::nullopt;
    return wholeNumber(exp.toDouble());
}

} // namespace

// With nowMs at 1,000,000, an "exp" of 1029 is expiring and 1030 is not, as 1,030,000 is compared
// with "exp" times 1000.
bool TokenExpiry::isExpiring(const QString& token, qint64 nowMs)
{
    if (token != m_token) {
        // A missing expiry is cached too, so an unreadable token is not decoded on every call.
        m_expiry = expiryOf(token);
        m_token = token;
    }
    if (!m_expiry)
        return false;
    // In doubles: a far-off "exp" in milliseconds would overflow an integer.
    return double(nowMs + kExpiryMarginMs) > double(*m_expiry) * 1000.0;
}

} // namespace lirafon
