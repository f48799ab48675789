// A thread's messages as the rows its list draws. A message as long as a listener may write is one
// row; a longer one (support may answer at any length) is cut into rows of at most that length, at
// a line break or a space where there is one, so that the list lays out only the pieces on screen
// instead of the whole text at once.
#pragma once

#include "support_texts.h"

#include "data/models/ticket.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

struct MessagePiece {
    Q_GADGET
    QML_VALUE_TYPE(messagePiece)
    Q_PROPERTY(lirafon::TicketMessage message MEMBER message)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool first MEMBER first)
    Q_PROPERTY(bool last MEMBER last)

public:
    TicketMessage message;
    QString text;
    int index = 0;       // of the piece within its message
    bool first = true;   // carries the writer's name
    bool last = true;    // carries the date

    // Rows keep their place across updates by message and piece.
    QString key() const { return QString::number(message.id) + u':' + QString::number(index); }
    bool operator==(const MessagePiece&) const = default;
};

namespace message_pieces {
inline constexpr int kLongestPiece = support_texts::kLongestMessage;
}

// `text` in pieces of at most `longest` characters, never splitting a surrogate pair; a cut at a
// line break drops that break.
QStringList splitIntoPieces(const QString& text, int longest = message_pieces::kLongestPiece);

QList<MessagePiece> messagePieces(const QList<TicketMessage>& messages);

} // namespace lirafon
