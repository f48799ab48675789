// The device-music screen's state beside its QML, shared by its one-column and two-pane layouts:
// the index without video files, filtered by the search text, the number of all indexed files,
// the progress of a scan, the search field, and the scanner's actions (scan, stop, the scan
// folders). Showing the screen starts the folder watcher, which then runs for the whole run. A
// scan changes the index and its progress many times a second: the screen shows them a few times a
// second, the start and end of a scan at once, and always the last value.
#pragma once

#include "device_rows.h"

#include "core/state/screen_state.h"
#include "core/storage/download_db/download_rows.h"
#include "core/utils/paced_call.h"
#include "services/device_music/scan_progress.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace lirafon {

class OfflineScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The indexed audio files that match the search (DeviceTrackRow records), by title.
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY rowsChanged)
    // Every indexed file, videos included, whatever the search.
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY progressChanged)
    Q_PROPERTY(int total READ total NOTIFY progressChanged)
    Q_PROPERTY(int done READ done NOTIFY progressChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // The search text, as the search holder keeps it across visits.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The stored scan folders, in the order added.
    Q_PROPERTY(QStringList folders READ folders NOTIFY foldersChanged)
    // False while the folder watcher leaves some folders unwatched (too many of them).
    Q_PROPERTY(bool watchingWhole READ watchingWhole NOTIFY watchingWholeChanged)

public:
    // How often at most a running scan's changes reach the screen.
    static constexpr std::chrono::milliseconds kShowInterval{250};

    explicit OfflineScreenState(QObject* parent = nullptr);

    QAbstractItemModel* rows() { return &m_rows; }
    int visibleCount() const { return int(m_rows.records().size()); }
    int rowCount() const { return m_rowCount; }
    bool scanning() const { return m_shownProgress.scanning; }
    int total() const { return m_shownProgress.total; }
    int done() const { return m_shownProgress.done; }
    double progressValue() const { return m_shownProgress.value(); }
    bool searching() const { return m_searching; }
    QString query() const;
    void setQuery(const QString& query);
    QStringList folders() const { return m_folders; }
    bool watchingWhole() const;

    // Opens or closes the search; closing it empties the search text.
    Q_INVOKABLE void toggleSearch();
    // Asks for the permission, then scans; a failure goes to the uncaught-error capture.
    Q_INVOKABLE void startScan(bool full = false);
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void removeFolder(const QString& path);
    // Asks the system's folder picker for a folder and stores it as a scan folder (folderAdded
    // follows); a cancelled picker changes nothing. No scan starts.
    Q_INVOKABLE void pickFolder();

signals:
    void rowsChanged();
    void rowCountChanged();
    void progressChanged();
    void searchingChanged();
    void queryChanged();
    void foldersChanged();
    void folderAdded();
    void watchingWholeChanged();

protected:
    void opened() override;

private:
    static QCoro::Task<> scan(QPointer<ProviderContainer> container, bool full);
    static QCoro::Task<> forgetFolder(QPointer<OfflineScreenState> state, QString path);
    static QCoro::Task<> chooseFolder(QPointer<OfflineScreenState> state);
    ScanProgress sentProgress() const;
    void progressSent();
    void showChanges();
    void showRows();
    void showRowCount();
    void showFolders();

    bool m_searching = false;
    int m_rowCount = 0;
    QStringList m_folders;
    DeviceRowsModel m_rows{&DeviceTrackRow::path};
    // What the screen shows of the scan.
    ScanProgress m_shownProgress;
    // Changes not shown yet.
    bool m_rowsChanged = false;
    bool m_countChanged = false;
    bool m_progressChanged = false;
    PacedCall m_show{kShowInterval, [this] { showChanges(); }};

    ProviderSubscription m_watcher;
    ProviderSubscription m_filtered;
    ProviderSubscription m_all;
    ProviderSubscription m_progress;
    ProviderSubscription m_search;
};

} // namespace lirafon
