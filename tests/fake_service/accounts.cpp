/*
 * Keeps a working copy of the "users" fixture's accounts and writes the whole array back to the
 * service after each change. Callers first turn an identifier or id into an index, then read or
 * change the account at that index. Removing an account shifts the later ones, so an index found
 * earlier must be looked up again.
 */
#include "accounts.h"

#include <QDateTime>

namespace fake {

Accounts::Accounts(FakeService& service)
    : m_service(service)
    , m_accounts(service.fixture(QStringLiteral("users")).toObject().value(QStringLiteral("accounts")).toArray())
{
}

qsizetype Accounts::find(const QString& identifier) const
{
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        const QJsonObject shown = user(i);
        for (const char* key : {"username", "email", "phone"}) {
            // Empty fields are skipped, so an empty identifier cannot match an account that lacks,
            // say, a phone number.
            const QString value = shown.value(QLatin1String(key)).toString();
            if (!value.isEmpty() && value.compare(identifier, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

qsizetype Accounts::findId(int id) const
{
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (user(i).value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

QJsonObject Accounts::user(qsizetype index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("user")).toObject();
}

QString Accounts::password(qsizetype index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("password")).toString();
}

void Accounts::setPassword(qsizetype index, const QString& password)
{
    // toObject() gives a copy, so the changed account has to be put back into the array before
    // saving.
    QJsonObject account = m_accounts.at(index).toObject();
    account.insert(QStringLiteral("password"), password);
    m_accounts.replace(index, account);
    save();
}

void Accounts::updateUser(qsizetype index, const QJsonObject& fields)
{
    QJsonObject account = m_accounts.at(index).toObject();
    // Starts from the stored user, so fields that are not named keep their values.
    QJsonObject changed = user(index);
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        changed.insert(it.key(), it.value());
    account.insert(QStringLiteral("user"), changed);
    m_accounts.replace(index, account);
    save();
}

qsizetype Accounts::add(QJsonObject user, const QString& password)
{
    // The new id is one above the highest in use: 3 and 7 give 8, and an empty list gives 1. An id
    // or registration time passed in is overwritten.
    int id = 0;
    for (const QJsonValue& account : m_accounts)
        id = qMax(id, account.toObject().value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInt());
    user.insert(QStringLiteral("id"), id + 1);
    user.insert(QStringLiteral("registered_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    m_accounts.append(QJsonObject{{QStringLiteral("password"), password}, {QStringLiteral("user"), user}});
    save();
    return m_accounts.size() - 1;
}

void Accounts::remove(qsizetype index)
{
    m_accounts.removeAt(index);
    save();
}

void Accounts::save()
{
    m_service.setFixture(QStringLiteral("users"), QJsonObject{{QStringLiteral("accounts"), m_accounts}});
}

QJsonObject shownUser(QJsonObject user, const Request& request)
{
    const QString avatar = user.value(QStringLiteral("avatar")).toString();
    // Only paths on this service get the site in front; full addresses and empty values stay as
    // they are.
    if (avatar.startsWith(u'/'))
        user.insert(QStringLiteral("avatar"), siteOf(request) + avatar);
    return user;
}

} // namespace fake
