// The thread page's state beside its screen: the messages shown (the thread the last reply
// answered, else the ticket's own), sending a reply and closing the ticket. A reply the service
// refuses keeps the typed text; when the ticket was closed meanwhile the thread is dropped and the
// ticket read again, so the page turns to its closed notice.
#pragma once

#include "message_pieces.h"
#include "support_texts.h"

#include "data/models/ticket.h"

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace lirafon {

class TicketThreadState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    // MessagePiece records, oldest first (role "record"): a long message spans several rows.
    Q_PROPERTY(QAbstractItemModel* messages READ messages CONSTANT)
    Q_PROPERTY(int messageCount READ messageCount NOTIFY messagesChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(int longestMessage READ longestMessage CONSTANT)

public:
    explicit TicketThreadState(QObject* parent = nullptr);

    double ticketId() const { return double(m_ticketId); }
    void setTicketId(double id);
    QAbstractItemModel* messages() { return &m_messages; }
    int messageCount() const { return m_messageCount; }
    bool sending() const { return m_sending; }
    static int longestMessage() { return support_texts::kLongestMessage; }

    // Sends the trimmed text; nothing for a blank one or while a reply is on its way.
    Q_INVOKABLE void send(const QString& text);
    // Asks over `page`, then closes the ticket.
    Q_INVOKABLE void close(QQuickItem* page);

signals:
    void ticketIdChanged();
    void messagesChanged();
    void sendingChanged();
    // The reply went: the field empties and the list shows its end.
    void replied();

protected:
    void opened() override;

private:
    void follow();
    void showMessages();
    void dropLocalThread();
    void setSending(bool sending);
    QCoro::Task<> sendReply(QString text);
    QCoro::Task<> closeTicket(QPointer<QQuickItem> page);

    qint64 m_ticketId = 0;
    RecordListModel<MessagePiece> m_messages{&MessagePiece::key};
    int m_messageCount = 0;
    std::optional<QList<TicketMessage>> m_localThread;
    bool m_sending = false;
    ProviderSubscription m_ticket;
};

} // namespace lirafon
