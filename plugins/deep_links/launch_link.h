// The link the program was started with.
#pragma once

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

} // namespace lirafon::deeplinks
