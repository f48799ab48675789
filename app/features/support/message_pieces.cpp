#include "message_pieces.h"

namespace lirafon {

namespace {

// Where a piece starting at `start` ends: after the last line break or space in its second half,
// else at the limit, moved back off a surrogate pair's first half.
qsizetype pieceEnd(const QString& text, qsizetype start, int longest)
{
    const qsizetype limit = start + longest;
    if (limit >= text.size())
        return text.size();
    const qsizetype earliest = start + longest / 2;
    for (const QChar separator : {QChar(u'\n'), QChar(u' ')}) {
        const qsizetype at = text.lastIndexOf(separator, limit - 1);
        if (at >= earliest)
            return at + 1;
    }
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

QStringList splitIntoPieces(const QString& text, int longest)
{
    if (text.size() <= longest)
        return {text};
    QStringList pieces;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = pieceEnd(text, start, longest);
        const bool atLineBreak = end < text.size() && text.at(end - 1) == u'\n';
        pieces.append(text.mid(start, end - start - (atLineBreak ? 1 : 0)));
        start = end;
    }
    return pieces;
}

QList<MessagePiece> messagePieces(const QList<TicketMessage>& messages)
{
    QList<MessagePiece> rows;
    rows.reserve(messages.size());
    for (const TicketMessage& message : messages) {
        const QStringList pieces = splitIntoPieces(message.message);
        // The rows carry the text in their pieces only.
        TicketMessage writer = message;
        writer.message.clear();
        for (int index = 0; index < pieces.size(); ++index) {
            MessagePiece piece;
            piece.message = writer;
            piece.text = pieces.at(index);
            piece.index = index;
            piece.first = index == 0;
            piece.last = index == pieces.size() - 1;
            rows.append(std::move(piece));
        }
    }
    return rows;
}

} // namespace lirafon
