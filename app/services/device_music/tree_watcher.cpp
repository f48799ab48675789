#include "tree_watcher.h"

#include "device_paths.h"

#include "core/platform/media_files.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace lirafon {

namespace {

constexpr uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
                                  | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// A change that may add, alter or take away music.
bool concernsMusic(const inotify_event& event, const QString& name)
{
    if (event.mask & IN_Q_OVERFLOW)
        return true;
    if (event.mask & IN_ISDIR)
        return (event.mask & (IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM)) != 0 && !device_paths::isSkippedFolderName(name);
    return isAudioPath(name);
}

} // namespace

TreeWatcher::TreeWatcher(QObject* parent)
    : QObject(parent)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TreeWatcher::readEvents);
}

TreeWatcher::~TreeWatcher()
{
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void TreeWatcher::watch(const QStringList& roots)
{
    for (const QString& root : roots) {
        QString folder = root;
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        if (QFileInfo(folder).isDir())
            addTree(folder);
    }
}

void TreeWatcher::stop()
{
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it)
        inotify_rm_watch(m_fd, it.key());
    m_folders.clear();
}

void TreeWatcher::addTree(const QString& root)
{
    if (m_fd < 0)
        return;
    const int descriptor = inotify_add_watch(m_fd, QFile::encodeName(root).constData(), kWatchedEvents);
    // ENOSPC: the user's watches are used up; this folder goes unwatched, its subtree too.
    if (descriptor < 0)
        return;
    m_folders.insert(descriptor, root);
    QDirIterator subfolders(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    while (subfolders.hasNext()) {
        subfolders.next();
        if (!device_paths::isSkippedFolderName(subfolders.fileName()))
            addTree(subfolders.filePath());
    }
}

void TreeWatcher::removeTree(const QString& root)
{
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
    alignas(inotify_event) std::array<char, 16384> buffer{};
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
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
            if (event->mask & (IN_CREATE | IN_MOVED_TO))
                addTree(path);
            else
                removeTree(path);
        }
    }
    if (changed)
        emit audioChanged();
}

} // namespace lirafon
