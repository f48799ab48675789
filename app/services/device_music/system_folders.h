// Folders that hold no music however they are reached: the kernel's own file systems (processes,
// devices, control groups…) and the standard places they are mounted at. A music folder of "/"
// walks past them instead of into tens of thousands of entries that change all the time.
#pragma once

#include <QString>

namespace lirafon {

bool isSystemFolder(const QString& path);

} // namespace lirafon
