/*
 * Prepares what surrounds a run of the client: its folders and environment variables, its stored
 * preferences and a child process that serves the demo. The folders must come first, since the
 * preferences file goes to the path that the changed environment then yields.
 */
#include "demo_session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

void isolateDataFolders(const QString& root)
{
    for (const auto& [variable, folder] : {std::pair{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
                                           {"XDG_CACHE_HOME", "cache"}}) {
        QDir().mkpath(root + u'/' + QLatin1String(folder));
        qputenv(variable, (root + u'/' + QLatin1String(folder)).toUtf8());
    }
    // The download database and the finished downloads land in the Documents and Downloads
    // folders: those of the run, not the user's.
    QFile userDirs(root + QStringLiteral("/config/user-dirs.dirs"));
    // Qt takes the Documents and Downloads paths from this file in the config folder made above;
    // for a root of /tmp/r it names /tmp/r/documents and /tmp/r/download.
    if (userDirs.open(QIODevice::WriteOnly)) {
        for (const char* name : {"DOCUMENTS", "DOWNLOAD", "MUSIC"}) {
            const QString folder = root + u'/' + QString::fromLatin1(name).toLower();
            QDir().mkpath(folder);
            userDirs.write("XDG_" + QByteArray(name) + "_DIR=\"" + folder.toUtf8() + "\"\n");
        }
    }
}

bool seedPreferences(const QStringList& assignments)
{
    QJsonObject values;
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(u'=');
        // The brackets let a bare value parse as a document: true becomes [true], while an empty
        // value or 1,2 gives an array of zero or two values and is refused.
        const QJsonDocument value = QJsonDocument::fromJson("[" + assignment.mid(equals + 1).toUtf8() + "]");
        if (equals <= 0 || !value.isArray() || value.array().size() != 1)
            return false;
        values.insert(assignment.left(equals), value.array().first());
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile file(folder + QStringLiteral("/preferences.json"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(values).toJson()) > 0;
}

DemoService::~DemoService()
{
    // Killing only asks for the end; the wait lets the process finish before its QProcess goes.
    m_process.kill();
    m_process.waitForFinished();
}

std::optional<QString> DemoService::start(const QString& program)
{
    // The demo listener begins with a library, as the demo the README starts does.
    m_process.start(program, {QStringLiteral("--demo")});
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
        return std::nullopt;
    const auto match = QRegularExpression(QStringLiteral("listening on (\\S+)")).match(QString::fromUtf8(m_process.readLine()));
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}
