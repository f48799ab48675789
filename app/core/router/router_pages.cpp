/*
 * Presents the router's pages to QML as rows, bottom page first, and turns each new stack into the
 * smallest change at its top end. Rows that survive are updated in place, so their delegates live
 * on.
 */
#include "router_pages.h"

namespace lirafon {

int RouterPages::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_pages.size());
}

QVariant RouterPages::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RouterPage& page = m_pages.at(index.row());
    switch (role) {
    case PageIdRole:
        return page.id;
    case LocationRole:
        return page.location;
    case ScreenRole:
        return page.screen;
    case ChromedRole:
        // Both chromed frames count as chromed here; the bottom navigation role below tells them
        // apart.
        return page.frame == PageFrame::chromed || page.frame == PageFrame::chromedWithoutBottomNav;
    case BottomNavRole:
        return page.frame == PageFrame::chromed;
    case IsShellRole:
        return page.isShell();
    case PropertiesRole:
        return page.properties;
    default:
        return {};
    }
}

QHash<int, QByteArray> RouterPages::roleNames() const
{
    return {{PageIdRole, "pageId"},   {LocationRole, "location"}, {ScreenRole, "screen"},
            {ChromedRole, "chromed"}, {BottomNavRole, "bottomNav"}, {IsShellRole, "isShell"},
            {PropertiesRole, "properties"}};
}

void RouterPages::replace(const QList<RouterPage>& pages)
{
    // Counts the shared pages from the bottom. With keys a, b, c now and a, b, d, e next, kept is
    // 2: row 2 is removed, rows 0 and 1 are updated, and d and e are inserted as rows 2 and 3.
    qsizetype kept = 0;
    while (kept < m_pages.size() && kept < pages.size() && m_pages[kept].key == pages[kept].key)
        ++kept;
    if (kept < m_pages.size()) {
        beginRemoveRows({}, int(kept), int(m_pages.size() - 1));
        m_pages.resize(kept);
        endRemoveRows();
    }
    for (qsizetype row = 0; row < kept; ++row) {
        // The row keeps its first id, so a view that read it earlier can still name its page to
        // Router::remove(). The comparison has to come before the assignment that overwrites the
        // old values.
        const quint64 id = m_pages[row].id;
        const bool changedPage = m_pages[row].location != pages[row].location || m_pages[row].branch != pages[row].branch
                                 || m_pages[row].properties != pages[row].properties;
        m_pages[row] = pages[row];
        m_pages[row].id = id;
        if (changedPage)
            emit dataChanged(index(int(row)), index(int(row)));
    }
    if (kept < pages.size()) {
        beginInsertRows({}, int(kept), int(pages.size() - 1));
        m_pages.append(pages.mid(kept));
        endInsertRows();
    }
}

void RouterPages::removeAt(int row)
{
    beginRemoveRows({}, row, row);
    m_pages.removeAt(row);
    endRemoveRows();
}

} // namespace lirafon
