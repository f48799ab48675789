// The router's page stack as a list model for the root navigator: a page keeps its row (and so its
// view) for as long as it stays on the stack.
#pragma once

#include "router_page.h"

#include <QAbstractListModel>
#include <QList>

namespace lirafon {

class RouterPages : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PageIdRole = Qt::UserRole + 1,
        LocationRole,
        ScreenRole,
        ChromedRole,
        BottomNavRole,
        IsShellRole,
        PropertiesRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<RouterPage>& pages() const { return m_pages; }
    // Replaces the stack: the pages it shares with the current one from the bottom up (same key)
    // stay and take the new location and properties; the rest are removed and added.
    void replace(const QList<RouterPage>& pages);
    // Removes one page; the others keep their rows' objects.
    void removeAt(int row);

private:
    QList<RouterPage> m_pages;
};

} // namespace lirafon
