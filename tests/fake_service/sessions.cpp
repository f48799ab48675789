/*
 * Issues access and refresh tokens and answers whose they are, from three hashes in memory:
 * sessions by refresh token, and expiry and user by access token. open() and renew() get access
 * tokens from issueAccess(), which fills the last two; userOf() looks there and never parses the
 * JWT. Sessions end through closeWhere(), which drops the session and its token's user but keeps
 * the expiry. A token is therefore accepted only while it has a user entry and its time is not up.
 */
#include "sessions.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>

namespace fake {

namespace {

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString randomToken(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    // Fills whole 32-bit words, so the length must be a multiple of 4: 12 bytes are 3 words and
    // give 16 characters, 32 bytes give 43.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), bytes / 4);
    return QString::fromLatin1(base64Url(random));
}

} // namespace

QString Sessions::issueAccess(int userId, qint64 ttlSeconds)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    // The random "jti" keeps two tokens for one user in the same second apart; equal tokens would
    // share one entry in the hashes.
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

Tokens Sessions::open(int userId, const QString& deviceId, qint64 accessTtlSeconds, const QJsonObject& device)
{
    Tokens tokens{issueAccess(userId, accessTtlSeconds), randomToken(32)};
    m_byRefresh.insert(tokens.refresh, {userId, deviceId, tokens.access, device, QDateTime::currentDateTimeUtc()});
    return tokens;
}

std::optional<Tokens> Sessions::renew(const QString& refresh)
{
    const auto found = m_byRefresh.find(refresh);
    if (found == m_byRefresh.end())
        return std::nullopt;
    // A copy, because the rotation below erases the entry it came from. It keeps openedAt, so a
    // renewal does not change the sign-in time.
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
    // An unknown token is not expired; it falls through to value(), which gives 0.
    if (isExpired(access))
        return 0;
    return m_accessUser.value(access);
}

bool Sessions::isExpired(const QString& access) const
{
    const auto found = m_accessExpiry.find(access);
    return found != m_accessExpiry.end() && *found <= QDateTime::currentSecsSinceEpoch();
}

QString Sessions::deviceOf(const QString& access) const
{
    if (userOf(access) == 0)
        return {};
    for (const Session& session : m_byRefresh) {
        if (session.access == access)
            return session.deviceId;
    }
    return {};
}

QList<SignedInDevice> Sessions::devicesOf(int userId) const
{
    QList<SignedInDevice> devices;
    for (const Session& session : m_byRefresh) {
        if (session.userId != userId || session.deviceId.isEmpty())
            continue;
        // Sessions on one device become one entry with the earliest sign-in. The hash has no fixed
        // order, hence the comparison here and the sort below.
        const auto same = std::find_if(devices.begin(), devices.end(),
                                       [&session](const SignedInDevice& device) { return device.deviceId == session.deviceId; });
        if (same == devices.end())
            devices.append({session.deviceId, session.device, session.openedAt});
        else if (session.openedAt < same->signedInAt)
            same->signedInAt = session.openedAt;
    }
    std::sort(devices.begin(), devices.end(),
              [](const SignedInDevice& a, const SignedInDevice& b) { return a.signedInAt < b.signedInAt; });
    return devices;
}

template<class Ends>
bool Sessions::closeWhere(const Ends& ends)
{
    bool closed = false;
    for (auto it = m_byRefresh.begin(); it != m_byRefresh.end();) {
        if (!ends(*it)) {
            ++it;
            continue;
        }
        // Must come before the erase, which invalidates the iterator.
        m_accessUser.remove(it->access);
        it = m_byRefresh.erase(it);
        closed = true;
    }
    return closed;
}

void Sessions::close(const QString& access)
{
    closeWhere([&access](const Session& session) { return session.access == access; });
    // Needed for a token that its session has since replaced by renewal, which closeWhere() cannot
    // find.
    m_accessUser.remove(access);
}

bool Sessions::closeDevice(int userId, const QString& deviceId)
{
    return closeWhere([&](const Session& session) { return session.userId == userId && session.deviceId == deviceId; });
}

void Sessions::closeUser(int userId)
{
    closeWhere([userId](const Session& session) { return session.userId == userId; });
    // Access tokens renewed away from their session are the user's too.
    for (auto it = m_accessUser.begin(); it != m_accessUser.end();)
        it = it.value() == userId ? m_accessUser.erase(it) : std::next(it);
}

// The renewal policy is part of the object, so it returns to its defaults too.
void Sessions::reset()
{
    *this = Sessions();
}

} // namespace fake
