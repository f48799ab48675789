/*
 * Keeps a table from inotify watch descriptor to folder path and turns raw events into one signal
 * that music may have changed. Large walks run on a single worker thread and touch no members:
 * they return what they added, and the object's own thread merges it into the table. Events are
 * read on that thread too, where a new folder is walked at once and a folder moved away is
 * dropped. Each walk holds a stop flag shared with the object, so stop() can disown a walk still
 * running and its watches are removed when it ends.
 */
#include "tree_watcher.h"

#include "device_paths.h"
#include "system_folders.h"

#include "core/platform/media_files.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace lirafon {

namespace {

// The last three are conditions, not events: refuse a path that is not a folder or has become a
// link, and stay silent about files already unlinked but still open.
constexpr uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
                                  | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// A change that may add, alter or take away music.
bool concernsMusic(const inotify_event& event, const QString& name)
{
    // An overflow event carries no name and no folder, so it has to be tested before the name is.
    if (event.mask & IN_Q_OVERFLOW)
        return true;
    // Deleting a folder does not count by itself: its audio files are reported by the folder's own
    // watch.
    if (event.mask & IN_ISDIR)
        return (event.mask & (IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM)) != 0 && !device_paths::isSkippedFolderName(name);
    return isAudioPath(name);
}

} // namespace

TreeWatcher::TreeWatcher(int maxWatches, QObject* parent)
    : QObject(parent), m_maxWatches(maxWatches)
{
    m_pool.setMaxThreadCount(1);
    // Non-blocking, because readEvents reads until nothing is left and would otherwise hang on the
    // last read. If this fails, the descriptor stays negative and watch() returns a finished
    // future.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TreeWatcher::readEvents);
}

TreeWatcher::~TreeWatcher()
{
    // The walk adds watches through the descriptor closed below.
    m_stopped->store(true);
    m_walk.waitForFinished();
    // The notifier goes before the descriptor it listens on is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

QFuture<void> TreeWatcher::watch(const QStringList& roots)
{
    if (m_fd < 0)
        return QtFuture::makeReadyFuture();
    QStringList existing;
    for (const QString& root : roots) {
        QString folder = root;
        // Paths are later compared and extended by text, so "/music//" becomes "/music". A lone
        // "/" is kept.
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        if (QFileInfo(folder).isDir())
            existing.append(folder);
    }
    const std::shared_ptr<std::atomic_bool> stopped = m_stopped;
    // Watches still allowed: with a cap of 8192 and 8000 folders in the table, this walk may add
    // 192.
    const int room = m_maxWatches - int(m_folders.size());
    m_walk = QtConcurrent::run(&m_pool, &TreeWatcher::addTrees, m_fd, existing, room, stopped);
    // A watcher rather than a continuation: Qt 6.4 cancels a continuation's promise from inside its
    // posted-event clean-up at exit, which deadlocks on the event list's own lock.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // Called from other threads: the watcher lives in this object's thread, where the walk is taken.
    auto* walking = new QFutureWatcher<Walk>;
    walking->moveToThread(thread());
    connect(this, &QObject::destroyed, walking, &QObject::deleteLater);
    connect(walking, &QFutureWatcherBase::finished, this, [this, walking, stopped, done] {
        walking->deleteLater();
        // A walk that was canceled or threw has no result to take, yet the caller's future must
        // still end.
        if (walking->future().isResultReadyAt(0)) {
            const Walk walk = walking->result();
            if (stopped->load()) {
                // The walk belongs to a set ended by stop(), which could not remove these watches
                // because they were not in the table yet.
                for (auto it = walk.added.cbegin(); it != walk.added.cend(); ++it)
                    inotify_rm_watch(m_fd, it.key());
            } else {
                take(walk);
            }
        }
        done->finish();
    });
    // Set after the connection is made, so that a walk which ends at once is not missed.
    walking->setFuture(m_walk);
    return done->future();
}

void TreeWatcher::stop()
{
    m_stopped->store(true);
    // A fresh flag lets the next watch() run, while the old walk keeps the one just set.
    m_stopped = std::make_shared<std::atomic_bool>(false);
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it)
        inotify_rm_watch(m_fd, it.key());
    m_folders.clear();
    if (!m_whole) {
        m_whole = true;
        emit watchingWholeChanged();
    }
}

TreeWatcher::Walk TreeWatcher::addTrees(int fd, QStringList roots, int room, std::shared_ptr<std::atomic_bool> stopped)
{
    Walk walk;
    QStringList pending = roots;
    while (!pending.isEmpty() && !stopped->load()) {
        const QString folder = pending.takeLast();
        // Tested before the cap, so a skipped folder neither uses up room nor marks the walk as
        // incomplete.
        if (isSystemFolder(folder))
            continue;
        if (walk.added.size() >= room) {
            walk.whole = false;
            break;
        }
        const int descriptor = inotify_add_watch(fd, QFile::encodeName(folder).constData(), kWatchedEvents);
        if (descriptor < 0) {
            // ENOSPC: the user's watches are used up; the rest goes unwatched.
            if (errno == ENOSPC) {
                walk.whole = false;
                break;
            }
            // A folder that has vanished or may not be read is passed over with its subtree; the
            // walk still counts as whole.
            continue;
        }
        // The watch is in place before the subfolders are listed. One created in between shows up
        // in the listing or as an event; in the reverse order it could be missed by both.
        walk.added.insert(descriptor, folder);
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
        while (subfolders.hasNext()) {
            subfolders.next();
            if (!device_paths::isSkippedFolderName(subfolders.fileName()))
                pending.append(subfolders.filePath());
        }
    }
    return walk;
}

// Warns and signals on the first incomplete walk; later ones stay quiet until stop() resets the
// state.
void TreeWatcher::take(const Walk& walk)
{
    m_folders.insert(walk.added);
    if (walk.whole || !m_whole)
        return;
    m_whole = false;
    qWarning("device music: %d folders are watched, the most there may be; changes in the others are "
             "picked up by a rescan", int(m_folders.size()));
    emit watchingWholeChanged();
}

void TreeWatcher::removeTree(const QString& root)
{
    // The slash keeps siblings apart: removing "/music/a" takes "/music/a/b" but leaves
    // "/music/ab".
    const QString below = root + u'/';
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (*it == root || it->startsWith(below)) {
            inotify_rm_watch(m_fd, it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

void TreeWatcher::readEvents()
{
    // Aligned because events are read in place. The longest name makes an event of 272 bytes, so
    // one read holds at least 60.
    alignas(inotify_event) std::array<char, 16384> buffer{};
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Moves on before any continue below. Names are padded with nulls: "a.mp3" takes 16
            // bytes after the 16-byte header, so the step is 32.
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                // The kernel has ended this watch, as when its folder is deleted, so the table
                // forgets it.
                m_folders.remove(event->wd);
                continue;
            }
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            if (!concernsMusic(*event, name))
                continue;
            changed = true;
            const auto folder = m_folders.constFind(event->wd);
            if (!(event->mask & IN_ISDIR) || folder == m_folders.cend())
                continue;
            const QString path = *folder + u'/' + name;
            // One new folder's tree, walked here: it is small, and its files may follow at once.
            if (event->mask & (IN_CREATE | IN_MOVED_TO))
                take(addTrees(m_fd, {path}, m_maxWatches - int(m_folders.size()), m_stopped));
            else
                removeTree(path);
        }
    }
    // One signal for the whole batch, however many events were read.
    if (changed)
        emit audioChanged();
}

} // namespace lirafon
