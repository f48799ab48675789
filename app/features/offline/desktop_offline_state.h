// The two-pane layout's own state: the folder chosen in the pane (kept while it drops out of the
// groups, as a search or a rescan may make it, and shown again when it comes back) and the view of
// the content (songs, artists, albums), with the folder tiles and the rows they lead to.
#pragma once

#include "device_groups.h"
#include "device_rows.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace lirafon {

class DesktopOfflineState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The visible rows of the screen (DeviceTrackRow records).
    Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
    // The folders of the visible rows by path (DeviceGroupEntry records, titled by last segment).
    Q_PROPERTY(QAbstractItemModel* folders READ folders CONSTANT)
    Q_PROPERTY(int allCount READ allCount NOTIFY shownChanged)
    // The rows of the selected folder, or all of them without a selection.
    Q_PROPERTY(QAbstractItemModel* shownRows READ shownRows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(bool folderSelected READ folderSelected NOTIFY shownChanged)
    Q_PROPERTY(QString selectedFolder READ selectedFolder NOTIFY shownChanged)
    // 0 songs, 1 artists, 2 albums.
    Q_PROPERTY(int view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit DesktopOfflineState(QObject* parent = nullptr) : QObject(parent) {}

    QAbstractItemModel* source() const { return m_source; }
    void setSource(QAbstractItemModel* source);
    QAbstractItemModel* folders() { return &m_folders; }
    int allCount() const { return m_allCount; }
    QAbstractItemModel* shownRows() { return &m_shown; }
    int shownCount() const { return int(m_shown.records().size()); }
    bool folderSelected() const { return m_selected.has_value(); }
    QString selectedFolder() const { return m_selected.value_or(QString()); }
    int view() const { return m_view; }
    void setView(int view);

    // A folder's path, or all songs.
    Q_INVOKABLE void selectFolder(const QString& path);
    Q_INVOKABLE void selectAll();

signals:
    void sourceChanged();
    void shownChanged();
    void viewChanged();

private:
    void update();

    QPointer<QAbstractItemModel> m_source;
    std::optional<QString> m_chosen;
    std::optional<QString> m_selected;
    int m_allCount = 0;
    int m_view = 0;
    RecordListModel<DeviceGroupEntry> m_folders{&DeviceGroupEntry::name};
    DeviceRowsModel m_shown{&DeviceTrackRow::path};
};

} // namespace lirafon
