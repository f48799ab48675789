#include "sessions.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace fake {

namespace {

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString randomToken(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), bytes / 4);
    return QString::fromLatin1(base64Url(random));
}

} // namespace

QString Sessions::issueAccess(int userId, qint64 ttlSeconds)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const QByteArray payload = base64Url(QJsonDocument(QJsonObject{
        {QStringLiteral("iss"), QStringLiteral("lirafon")},
        {QStringLiteral("sub"), QString::number(userId)},
        {QStringLiteral("iat"), now},
        {QStringLiteral("exp"), now + ttlSeconds},
        {QStringLiteral("jti"), randomToken(12)},
    }).toJson(QJsonDocument::Compact));
    const QByteArray signature = QMessageAuthenticationCode::hash(header + '.' + payload, "fake-service-signing-key",
                                                                  QCryptographicHash::Sha256);
    const QString token = QString::fromLatin1(header + '.' + payload + '.' + base64Url(signature));
    m_accessExpiry.insert(token, now + ttlSeconds);
    m_accessUser.insert(token, userId);
    return token;
}

Tokens Sessions::open(int userId, const QString& deviceId, qint64 accessTtlSeconds)
{
    Tokens tokens{issueAccess(userId, accessTtlSeconds), randomToken(32)};
    m_byRefresh.insert(tokens.refresh, {userId, deviceId, tokens.access});
    return tokens;
}

std::optional<Tokens> Sessions::renew(const QString& refresh)
{
    const auto found = m_byRefresh.find(refresh);
    if (found == m_byRefresh.end())
        return std::nullopt;
    Session session = *found;
    session.access = issueAccess(session.userId, renewedAccessTtl);
    if (!rotateRefresh) {
        *found = session;
        return Tokens{session.access, {}};
    }
    m_byRefresh.erase(found);
    Tokens tokens{session.access, randomToken(32)};
    m_byRefresh.insert(tokens.refresh, session);
    return tokens;
}

int Sessions::userOf(const QString& access) const
{
    if (isExpired(access))
        return 0;
    return m_accessUser.value(access);
}

bool Sessions::isExpired(const QString& access) const
{
    const auto found = m_accessExpiry.find(access);
    return found != m_accessExpiry.end() && *found <= QDateTime::currentSecsSinceEpoch();
}

void Sessions::close(const QString& access)
{
    for (auto it = m_byRefresh.begin(); it != m_byRefresh.end();)
        it = it->access == access ? m_byRefresh.erase(it) : std::next(it);
    m_accessUser.remove(access);
}

void Sessions::reset()
{
    *this = Sessions();
}

} // namespace fake
