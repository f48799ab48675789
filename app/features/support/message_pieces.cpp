#include "message_pieces.h"

#include <algorithm>

namespace lirafon {

QStringList MessagePieces::cut(const QString& text, qsizetype pieceLength)
{
    QStringList pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = std::min(text.size(), start + pieceLength);
        qsizetype next = end;
        if (end < text.size()) {
            // A break in the second half of the piece, so that no piece is tiny.
            const qsizetype from = start + pieceLength / 2;
            const QStringView window = QStringView(text).mid(from, end - from);
            if (const qsizetype line = window.lastIndexOf(u'\n'); line >= 0) {
                // The line break is the gap between two pieces already: neither keeps it.
                end = from + line;
                next = end + 1;
            } else if (const qsizetype space = window.lastIndexOf(u' '); space >= 0) {
                end = next = from + space + 1;
            } else if (text.at(end - 1).isHighSurrogate()) {
                end = next = end - 1;
            }
        }
        pieces.append(text.mid(start, end - start));
        start = next;
    }
    return pieces;
}

void MessagePieces::setText(const QString& text)
{
    if (text == m_text)
        return;
    beginResetModel();
    m_text = text;
    m_pieces = cut(text);
    endResetModel();
    emit textChanged();
}

QVariant MessagePieces::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return m_pieces.at(index.row());
}

} // namespace lirafon
