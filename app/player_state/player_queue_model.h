// The play queue as a list model for the queue sheet and the side panel. Each queue the handler
// publishes is applied as the smallest change a view can follow while keeping its delegates: one
// moved row, removed or inserted rows, or changed fields; anything else (or items that appear more
// than once, which cannot be told apart) resets the model.
#pragma once

#include "core/state/provider_container.h"
#include "services/audio/media_session.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace lirafon {

class PlayerQueueModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    enum Role {
        MediaIdRole = Qt::UserRole,
        TitleRole,
        ArtistRole,
        CoverRole,
        CurrentRole,
    };

    explicit PlayerQueueModel(QObject* parent = nullptr);

    // Follows the queue and the current entry of the handler in `container`; QML items follow
    // the container attached to their engine.
    void follow(ProviderContainer& container);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Moves a row where a drag dropped it (`to` counts with the row taken out) and asks the handler
    // for the same move once; its next queue then matches, or its order wins.
    Q_INVOKABLE void move(int from, int to);

    void classBegin() override {}
    void componentComplete() override;

private:
    struct Row {
        MediaItem item;
        bool current = false;
    };

    void showQueue(const QList<MediaItem>& incoming);
    void showCurrentIndex(int index);
    bool moveOneRow(const QList<MediaItem>& incoming);
    bool removeRows(const QList<MediaItem>& incoming);
    bool insertRows(const QList<MediaItem>& incoming);
    void moveRow(int from, int to);
    void refreshFields(const QList<MediaItem>& incoming);
    void followCurrentRow();
    void refreshCurrent();
    void reset(const QList<MediaItem>& incoming);

    QPointer<ProviderContainer> m_container;
    QList<Row> m_rows;
    int m_currentIndex = -1;
    ProviderSubscription m_queueSubscription;
    ProviderSubscription m_stateSubscription;
};

} // namespace lirafon
