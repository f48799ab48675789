/*
 * Gives the test process a throwaway home folder. isolateEnvironment() creates it, points HOME and
 * the XDG variables into it and sets the application's names. isolatedRoot() reads the same
 * holder, so it returns an empty string until that call has been made.
 */
#include "test_environment.h"

#include <lirafon/identity.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace lirafon::test {

namespace {

std::unique_ptr<QTemporaryDir>& root()
{
    // Destroyed with the other statics on a normal exit, which deletes the folder and its
    // contents.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void isolateEnvironment()
{
    root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lirafon-test-XXXXXX"));
    if (!root()->isValid())
        qFatal("cannot create a temporary folder");
    const QString home = root()->path();
    const auto folder = [&](const QString& name) {
        const QString path = home + u'/' + name;
        QDir().mkpath(path);
        return path;
    };
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", folder(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_CACHE_HOME", folder(QStringLiteral(".cache")).toUtf8());
    qputenv("XDG_STATE_HOME", folder(QStringLiteral(".local/state")).toUtf8());
    const QString runtime = folder(QStringLiteral("runtime"));
    // The XDG base directory specification asks for a runtime folder that its owner alone can use,
    // mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());

    // QStandardPaths reads the user folders from user-dirs.dirs.
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    if (!dirs.open(QIODevice::WriteOnly))
        qFatal("cannot write user-dirs.dirs");
    // DOWNLOAD, for example, becomes XDG_DOWNLOAD_DIR="$HOME/Downloads"; $HOME is written
    // literally and expanded by the reader.
    for (const auto& [key, name] : {std::pair{"DOCUMENTS", "Documents"}, {"DOWNLOAD", "Downloads"}, {"MUSIC", "Music"}}) {
        folder(QString::fromLatin1(name));
        dirs.write(QByteArray("XDG_") + key + "_DIR=\"$HOME/" + name + "\"\n");
    }
    dirs.close();

    // Values inherited from the calling shell would otherwise reach the tests.
    qunsetenv("LIRAFON_SITE_URL");
    qunsetenv("LIRAFON_FLAVOR");
    QCoreApplication::setOrganizationName(QStringLiteral(LIRAFON_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(LIRAFON_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(LIRAFON_VERSION));
}

QString isolatedRoot()
{
    return root() ? root()->path() : QString();
}

} // namespace lirafon::test
