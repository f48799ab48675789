// The link the program was started with, and the name under which one running copy of the program
// per user and data folder takes the links of later starts.
#pragma once

#include <QCryptographicHash>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lirafon::deeplinks {

// The first argument that is a link with a scheme ("lirafon://post/1", "https://…"), or "".
inline QString linkFromArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() && argument.contains(u':'))
            return argument;
    }
    return {};
}

inline QString instanceServerName(const QString& userName, const QString& dataFolder)
{
    const QByteArray identity = (userName + u'\n' + dataFolder).toUtf8();
    return QStringLiteral("lirafon-") + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace lirafon::deeplinks
