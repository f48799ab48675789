/*
 * Gives a test a tiny tmpfs of its own that it can fill to the last byte and free again. The
 * constructor first moves the calling thread into a private mount namespace, then mounts over a
 * temporary folder; a failure at either step is kept as error text and leaves nothing mounted.
 * Filling and releasing work through one filler file on that disk.
 */
#include "small_disk.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lirafon::test {

namespace {

constexpr char kFiller[] = ".filler";

// Reads errno, so it must come straight after the failed call.
QString lastError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// The calling thread's own mount namespace, whose mounts do not reach the one it came from.
bool ownMounts(QString& error)
{
    // Kept per thread because unshare moves only the calling thread; later disks on it reuse the
    // namespace.
    static thread_local bool own = false;
    if (own)
        return true;
    if (::unshare(CLONE_NEWNS) != 0) {
        error = lastError("cannot take a mount namespace");
        return false;
    }
    // A new namespace can still share mount events with its parent, so propagation is turned off
    // for the whole tree before anything is mounted.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        error = lastError("cannot make the mounts private");
        return false;
    }
    own = true;
    return true;
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a folder to mount on");
        return;
    }
    if (!ownMounts(m_error))
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("lirafon-small-disk", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_error = lastError("cannot mount a tmpfs");
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // A detaching unmount succeeds even while files on the disk are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(filePath(QLatin1String(kFiller))).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(64 * 1024, 'x');
    // Down to single bytes, so that not even a part of a page is left.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), size_t(size)) > 0) {
        }
    }
    ::close(fd);
}

void SmallDisk::release()
{
    QFile::remove(filePath(QLatin1String(kFiller)));
}

} // namespace lirafon::test
