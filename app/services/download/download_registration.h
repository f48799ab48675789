// Makes the download settings, lists, counts and clean-up holders reachable from QML; lists of rows
// and folders are shown through HolderModel.
#pragma once

namespace lirafon {

void registerDownloadHolders();

} // namespace lirafon
