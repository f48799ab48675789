// The downloads screen's state beside its QML: what the screen may show (nothing of the downloads
// without the feature or a signed-in listener, and where their file lies when it cannot be read), the search shared by both layouts, the folder
// chosen in the two-pane layout, and the lists they lead to. The finished downloads shown are
// those of the chosen folder (in one column, always those in no folder) that match the query.
#pragma once

#include "download_folder_entry.h"

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "core/storage/download_db/download_rows.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>
#include <utility>

namespace lirafon {

class DownloadsScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Shown shown READ shown NOTIFY shownChanged)
    // Where the download database lies while it cannot be read (Unreadable); "" otherwise.
    Q_PROPERTY(QString unreadablePlace READ unreadablePlace NOTIFY shownChanged)
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY searchShownChanged)
    // The search field's text, as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Whether the two-pane layout is shown; leaving it forgets the chosen folder.
    Q_PROPERTY(bool twoPanes READ twoPanes WRITE setTwoPanes NOTIFY twoPanesChanged)
    // Whether the shown list is a folder's (two panes only), and which.
    Q_PROPERTY(bool folderSelected READ folderSelected NOTIFY selectionChanged)
    Q_PROPERTY(double selectedFolderId READ selectedFolderId NOTIFY selectionChanged)
    // The finished downloads shown (DownloadRow records), newest first.
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    // The folders by name with their counts (DownloadFolderEntry records).
    Q_PROPERTY(QAbstractItemModel* folders READ folders CONSTANT)
    Q_PROPERTY(int folderCount READ folderCount NOTIFY foldersChanged)
    // The finished downloads in no folder, whatever the query.
    Q_PROPERTY(int unfiledCount READ unfiledCount NOTIFY unfiledCountChanged)
    // Queued, running and paused downloads.
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeCountChanged)
    // The finished downloads, in any folder, and the bytes they take (0 while counted).
    Q_PROPERTY(int finishedCount READ finishedCount NOTIFY storageChanged)
    Q_PROPERTY(double storageBytes READ storageBytes NOTIFY storageChanged)

public:
    enum class Shown { Unsupported, SignedOut, Downloads, Unreadable };
    Q_ENUM(Shown)

    explicit DownloadsScreenState(QObject* parent = nullptr);

    Shown shown() const { return m_shown; }
    QString unreadablePlace() const { return m_unreadablePlace; }
    bool searchShown() const { return m_searchShown; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool twoPanes() const { return m_twoPanes; }
    void setTwoPanes(bool twoPanes);
    bool folderSelected() const { return m_selected.has_value(); }
    double selectedFolderId() const { return m_selected ? double(*m_selected) : 0; }
    QAbstractItemModel* rows() { return &m_rows; }
    int rowCount() const { return int(m_rows.records().size()); }
    QAbstractItemModel* folders() { return &m_folders; }
    int folderCount() const { return int(m_folders.records().size()); }
    int unfiledCount() const { return m_unfiledCount; }
    int activeCount() const { return m_activeCount; }
    int finishedCount() const { return m_finishedCount; }
    double storageBytes() const { return double(m_storageBytes); }

    // Shows or hides the search field; hiding it clears the query.
    Q_INVOKABLE void toggleSearch();
    // Chooses a folder of the two-pane layout by its id, or the downloads in no folder.
    Q_INVOKABLE void selectFolder(double folderId);
    Q_INVOKABLE void selectUnfiled();

    // The rows whose title or singer holds the query, trimmed, in any case; all for a blank query.
    static QList<DownloadRow> filter(QList<DownloadRow> rows, const QString& query);

signals:
    void shownChanged();
    void searchShownChanged();
    void queryChanged();
    void twoPanesChanged();
    void selectionChanged();
    void rowsChanged();
    void foldersChanged();
    void unfiledCountChanged();
    void activeCountChanged();
    void storageChanged();

protected:
    void opened() override;

private:
    // Follows the feature and the sign-in, and the downloads while they may be shown.
    void follow();
    void showFolders();
    // The downloads, or where their unreadable file lies: the database fails every read alike.
    void showReadability();
    void showRows();
    void showActiveCount();
    void showStorage();
    // The folder of the shown list: the chosen one while it exists, else none.
    std::optional<qint64> effectiveSelection() const;
    void updateSelection();

    // What the feature and the sign-in allow; shown unless the downloads cannot be read.
    Shown m_allowed = Shown::Unsupported;
    Shown m_shown = Shown::Unsupported;
    QString m_unreadablePlace;
    bool m_searchShown = false;
    QString m_query;
    bool m_twoPanes = false;
    std::optional<qint64> m_chosen;
    std::optional<qint64> m_selected;
    int m_unfiledCount = 0;
    int m_activeCount = 0;
    int m_finishedCount = 0;
    qint64 m_storageBytes = 0;
    RecordListModel<DownloadRow> m_rows{[](const DownloadRow& row) { return std::pair(row.postId, row.trackIndex); }};
    RecordListModel<DownloadFolderEntry> m_folders{&DownloadFolderEntry::id};

    ProviderSubscription m_supported;
    ProviderSubscription m_auth;
    ProviderSubscription m_revalidator;
    ProviderSubscription m_folderList;
    ProviderSubscription m_counts;
    ProviderSubscription m_unfiled;
    ProviderSubscription m_shownFolder;
    ProviderSubscription m_active;
    ProviderSubscription m_finished;
    ProviderSubscription m_storage;
};

} // namespace lirafon
