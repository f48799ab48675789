// Where finished downloads go: the folder the user chose, else "Lirafon" in the user's Downloads
// folder; a download folder's files in a subfolder of its (safe) name. Moving a file there is a
// rename, or, across file systems, a copy under a hidden name in the target folder that takes the
// file's name once whole, and the source removed. These work on the disk: run them off the UI
// thread.
#pragma once

#include <QString>

#include <optional>

namespace lirafon::download_placement {

inline constexpr char kPublicFolder[] = "Lirafon";

// The chosen folder when `desktopDir` is not blank, else the Downloads folder, else "Downloads"
// in the home folder (USERPROFILE, else HOME); none without any.
std::optional<QString> rootDirectory(const QString& desktopDir);
// The folder below the root for a file of the named download folder (none or blank: no folder).
QString subfolder(const QString& desktopDir, const std::optional<QString>& folderName);
// The folder a file of that download folder lands in; none without a root.
std::optional<QString> targetFolder(const QString& desktopDir, const std::optional<QString>& folderName);
// Where the file at `path` lands; none without a root.
std::optional<QString> targetPath(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName);
// Moves the file into its folder (made when missing), replacing a file of the same name there;
// answers the new path, the path itself when it is there already, and none when it stays where
// it was.
std::optional<QString> moveToPublic(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName);

} // namespace lirafon::download_placement
