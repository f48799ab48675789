// Files and folders that hold the user's personal data: only the user may read them, from the
// moment they exist.
#pragma once

#include <QString>

namespace lirafon {

// Creates the folder, and every missing folder above it, open to the owner only; folders that
// already exist keep their permissions. False when the folder does not exist afterwards.
bool makePrivateFolder(const QString& path);

// Readies the file for an atomic replacement by QSaveFile, which gives the new file the
// permissions of the one it replaces: a missing file is created empty and open to the owner only,
// an existing one is narrowed to the owner.
void prepareOwnerOnlyReplacement(const QString& filePath);

// Removes what replacements of the file left beside it when the program was killed while writing
// one: the file itself is always whole, old or new, but the half-written copy would stay for good.
void removeUnfinishedReplacements(const QString& filePath);

} // namespace lirafon
