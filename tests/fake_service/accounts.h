// The accounts of the "users" fixture, {password, user} each, as the sign-in and account routes
// read and change them; a reset of the service brings back the seeded ones.
#pragma once

#include "fake_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace fake {

class Accounts {
public:
    explicit Accounts(FakeService& service);

    // The index of the account that the identifier names (user name, e-mail or mobile), or -1.
    qsizetype find(const QString& identifier) const;
    qsizetype findId(int id) const;
    QJsonObject user(qsizetype index) const;
    QString password(qsizetype index) const;
    void setPassword(qsizetype index, const QString& password);
    // Changes the user's fields to those given.
    void updateUser(qsizetype index, const QJsonObject& fields);
    qsizetype add(QJsonObject user, const QString& password);
    void remove(qsizetype index);

private:
    void save();

    FakeService& m_service;
    QJsonArray m_accounts;
};

// The user as the client sees it: media paths become addresses on this service.
QJsonObject shownUser(QJsonObject user, const Request& request);

} // namespace fake
