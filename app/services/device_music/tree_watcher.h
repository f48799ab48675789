// Change notification for whole folder trees through inotify: one watch per folder, new folders
// watched as they appear. It tells of changes that may concern music: an audio file created,
// changed, deleted or moved, a folder created or moved in or out (a moved-in album's only
// notification names its folder), and lost notifications.
#pragma once

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>

#include <memory>

namespace lirafon {

class TreeWatcher : public QObject {
    Q_OBJECT

public:
    explicit TreeWatcher(QObject* parent = nullptr);
    ~TreeWatcher() override;

    // Watches each existing folder and its subtree, besides what is watched already; hidden
    // folders, "Android", "node_modules" and links are not entered. A folder the system has no
    // watch left for is skipped.
    void watch(const QStringList& roots);
    // Ends every watch.
    void stop();

signals:
    void audioChanged();

private:
    void addTree(const QString& root);
    // A folder moved out of the tree takes its watches along: they end.
    void removeTree(const QString& root);
    void readEvents();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<int, QString> m_folders;   // watch descriptor to folder
};

} // namespace lirafon
