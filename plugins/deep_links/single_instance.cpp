#include "single_instance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>

#include <optional>

namespace lirafon::deeplinks {

namespace {

// The user the process listening at the other end ran as when it began to listen.
std::optional<uid_t> listenerUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool somebodyListensAt(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(1000);
}

} // namespace

QString instanceSocketPath(uid_t user, const QString& dataFolder)
{
    // Qt gives no runtime folder unless it belongs to this user and nobody else may enter it.
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty())
        return {};
    const QByteArray identity = QByteArray::number(user) + '\n' + dataFolder.toUtf8();
    return runtimeFolder + QStringLiteral("/lirafon-")
         + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(20));
}

bool handToRunningCopy(const QString& path, const QString& link, uid_t user)
{
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000))
        return false;
    if (listenerUser(socket) != user) {
        socket.abort();
        return false;
    }
    socket.write(link.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return sent;
}

bool listenForLaterStarts(QLocalServer& server, const QString& path, uid_t user)
{
    if (path.isEmpty())
        return false;
    // Without socket options: with them Qt moves its socket over whatever file lies at the path.
    // The private runtime folder keeps other users out.
    if (server.listen(path))
        return true;
    if (server.serverError() != QAbstractSocket::AddressInUseError || QFileInfo(path).ownerId() != user
        || somebodyListensAt(path))
        return false;
    return QLocalServer::removeServer(path) && server.listen(path);
}

} // namespace lirafon::deeplinks
