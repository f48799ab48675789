#include "system_folders.h"

#include "core/platform/path_text.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <array>

namespace lirafon {

namespace {

// Where a system mounts its own memory file systems: below them a tmpfs holds devices and run
// state, while a drive mounted there (removable media under /run/media) holds real files.
constexpr std::array kSystemPlaces{"/proc", "/sys", "/dev", "/run"};

// File systems made up by the kernel.
constexpr std::array<long, 17> kPseudoFileSystems{
    PROC_SUPER_MAGIC, SYSFS_MAGIC,  DEVPTS_SUPER_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC,
    TRACEFS_MAGIC,    SECURITYFS_MAGIC, PSTOREFS_MAGIC, BPF_FS_MAGIC,       0x62656570 /* configfs */,
    0x65735543 /* fusectl */, 0x19800202 /* mqueue */, HUGETLBFS_MAGIC, BINFMTFS_MAGIC, EFIVARFS_MAGIC,
    SELINUX_MAGIC};

bool inSystemPlace(const QString& path)
{
    for (const char* place : kSystemPlaces) {
        if (path == QLatin1String(place) || path.startsWith(QLatin1String(place) + u'/'))
            return true;
    }
    return false;
}

} // namespace

bool isSystemFolder(const QString& path)
{
    struct statfs info {};
    if (::statfs(pathBytes(path).constData(), &info) != 0)
        return false;
    const long type = long(info.f_type);
    if (type == TMPFS_MAGIC)
        return inSystemPlace(path);
    for (const long pseudo : kPseudoFileSystems) {
        if (type == pseudo)
            return true;
    }
    return false;
}

} // namespace lirafon
