/*
 * Cuts paths at their last separator by text search alone, without touching the disk: "/m/a.b.mp3"
 * gives "a.b.mp3" and "/m".
 */
#include "device_paths.h"

namespace lirafon::device_paths {

QString nameOf(const QString& path)
{
    // Without a "/" the search gives -1, so the cut starts at 0.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString nameWithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

bool isSkippedFolderName(const QString& name)
{
    return name.startsWith(u'.') || name == u"Android" || name == u"node_modules";
}

} // namespace lirafon::device_paths
