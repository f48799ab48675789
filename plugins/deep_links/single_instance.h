// One running copy of the program per user and data folder. The copy that runs listens on a local
// socket in the user's private runtime folder; a later start hands its launch link to it, but
// only to a listener that runs as the same user, and otherwise starts on its own.
#pragma once

#include <QString>

#include <sys/types.h>

class QLocalServer;

namespace lirafon::deeplinks {

// The socket's full path for that user and data folder, in the private runtime folder; "" when
// there is no private runtime folder, and then every start runs on its own.
QString instanceSocketPath(uid_t user, const QString& dataFolder);

// Sends the link to the copy that listens at the path, when that copy runs as `user`; true when
// it took the link. A listener of any other user learns nothing.
bool handToRunningCopy(const QString& path, const QString& link, uid_t user);

// Listens at the path for later starts. A socket file that nobody answers on (a copy that crashed
// leaves one behind) is removed first, but only when it belongs to `user`. False when the path
// stays taken.
bool listenForLaterStarts(QLocalServer& server, const QString& path, uid_t user);

} // namespace lirafon::deeplinks
