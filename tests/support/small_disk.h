// A small file system of a test's own (tmpfs), to fill up for tests of a full disk. It is mounted
// in a mount namespace that the calling thread takes for itself, never seen by anyone else: only
// that thread and the threads it starts afterwards (a downloader's, a database's) find it. Needs
// the right to mount; where that is missing, isValid() is false and the test says why it skips.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace lirafon::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isValid() const { return m_mounted; }
    // Why it is not valid.
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Takes every byte that is left.
    void fill();
    // Gives back what fill() took.
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

} // namespace lirafon::test
