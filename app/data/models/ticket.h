// A support ticket of the signed-in user, with its thread of messages, oldest first.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct TicketMessage {
    Q_GADGET
    QML_VALUE_TYPE(ticketMessage)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool isAdmin MEMBER isAdmin)
    Q_PROPERTY(QString author MEMBER author)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)
    Q_PROPERTY(QString authorInitial READ authorInitial)

public:
    qint64 id = 0;
    QString message;
    bool isAdmin = false;   // written by support staff, not by the user
    QString author;         // display name
    QString avatar;         // image address
    QString createdAt;      // ISO date-time
    QString dateJalali;     // the service's display date

    LIRAFON_RECORD(TicketMessage)
    static void fields(auto& field)
    {
        field("id", &TicketMessage::id);
        field("message", &TicketMessage::message);
        field("is_admin", &TicketMessage::isAdmin);
        field("author", &TicketMessage::author);
        field("avatar", &TicketMessage::avatar);
        field("created_at", &TicketMessage::createdAt);
        field("date_jalali", &TicketMessage::dateJalali);
    }

    // The writer's picture without one: the first character of the author, "پ" (support) when the
    // message names no author.
    QString authorInitial() const;
};

struct Ticket {
    Q_GADGET
    QML_VALUE_TYPE(ticket)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString subject MEMBER subject)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel)
    Q_PROPERTY(bool isClosed MEMBER isClosed)
    Q_PROPERTY(bool isAnswered MEMBER isAnswered)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(QString updatedAt MEMBER updatedAt)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)

public:
    qint64 id = 0;
    QString subject;
    QString title;
    QString status = QStringLiteral("open");   // carried as sent; the flags below are what count
    QString statusLabel;                       // the service's own words for the status
    bool isClosed = false;
    bool isAnswered = false;                   // support has answered
    QString createdAt;                         // ISO date-time
    QString updatedAt;
    QString dateJalali;                        // the service's display date
    QList<TicketMessage> messages;             // oldest first

    LIRAFON_RECORD(Ticket)
    static void fields(auto& field)
    {
        field("id", &Ticket::id);
        field("subject", &Ticket::subject);
        field("title", &Ticket::title);
        field("status", &Ticket::status);
        field("status_label", &Ticket::statusLabel);
        field("is_closed", &Ticket::isClosed);
        field("is_answered", &Ticket::isAnswered);
        field("created_at", &Ticket::createdAt);
        field("updated_at", &Ticket::updatedAt);
        field("date_jalali", &Ticket::dateJalali);
        field("messages", &Ticket::messages);
    }
};

} // namespace lirafon
