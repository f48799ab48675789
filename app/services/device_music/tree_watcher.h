// Change notification for whole folder trees through inotify: one watch per folder, new folders
// watched as they appear. It tells of changes that may concern music: an audio file created,
// changed, deleted or moved, a folder created or moved in or out (a moved-in album's only
// notification names its folder), and lost notifications. The first walk of the folders runs on a
// worker, and the watches are capped: they come out of a quota every program of the user shares.
#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace lirafon {

class TreeWatcher : public QObject {
    Q_OBJECT

public:
    // The most folders watched at once.
    static constexpr int kMaxWatches = 8192;

    // `maxWatches` caps the folders watched at once.
    explicit TreeWatcher(int maxWatches = kMaxWatches, QObject* parent = nullptr);
    ~TreeWatcher() override;

    // Watches each existing folder and its subtree, besides what is watched already; hidden
    // folders, "Android", "node_modules", links and the system's own file systems are not
    // entered. The folders are walked on a worker; the future ends once the watches are in place.
    QFuture<void> watch(const QStringList& roots);
    // Ends every watch.
    void stop();
    // False once a folder was left unwatched because the cap or the system's quota was met.
    bool watchingWhole() const { return m_whole; }

signals:
    void audioChanged();
    void watchingWholeChanged();

private:
    struct Walk {
        QHash<int, QString> added;
        bool whole = true;
    };
    // Adds watches over the trees, at most `room` of them, until `stopped` is set.
    static Walk addTrees(int fd, QStringList roots, int room, std::shared_ptr<std::atomic_bool> stopped);
    void take(const Walk& walk);
    // A folder moved out of the tree takes its watches along: they end.
    void removeTree(const QString& root);
    void readEvents();

    const int m_maxWatches;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<int, QString> m_folders;   // watch descriptor to folder
    bool m_whole = true;
    // Set when the walk running on the worker is no longer wanted.
    std::shared_ptr<std::atomic_bool> m_stopped = std::make_shared<std::atomic_bool>(false);
    QFuture<Walk> m_walk;
    // Off Qt's global pool, which the renderer waits on.
    QThreadPool m_pool;
};

} // namespace lirafon
