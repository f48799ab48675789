// A long message cut into pieces for a list, so that only the pieces on screen are laid out: a
// message of a megabyte drawn as one text would be shaped and wrapped whole before the first frame.
// Pieces end at a line break where there is one, else at a space, and never inside a character.
#pragma once

#include "support_texts.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

namespace lirafon {

class MessagePieces : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY textChanged)

public:
    // Characters in a piece at most: as many as a listener may write in one message, so that
    // their own messages stay whole. A piece is cut earlier at a line break or a space.
    static constexpr qsizetype kPieceLength = support_texts::kLongestMessage;

    explicit MessagePieces(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    QString text() const { return m_text; }
    int count() const { return int(m_pieces.size()); }
    void setText(const QString& text);

    static QStringList cut(const QString& text, qsizetype pieceLength = kPieceLength);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_pieces.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "piece"}}; }

signals:
    void textChanged();

private:
    QString m_text;
    QStringList m_pieces;
};

} // namespace lirafon
