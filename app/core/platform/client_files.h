// The local files that the client shows or reads: only those below folders the client writes
// itself (its data and cache folders, and the folders that downloads and device music register).
// Every other path, a network share above all, is refused, so that no address given by the
// service or a link reaches into the user's files.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lirafon {

class ClientFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ClientFiles& instance();
    static ClientFiles* create(QQmlEngine*, QJSEngine*);

    // Lets files below `folder` be read (a download folder, the folder of device covers). A
    // network share is never allowed.
    void allowFolder(const QString& folder);
    // Lets the music files below an existing `folder` be played, never shown as pictures. The
    // folder is not created; one that does not exist is not registered.
    void allowMusicFolder(const QString& folder);
    // Whether `path` (a local path or a file: URL) names a file below an allowed folder.
    Q_INVOKABLE bool isClientFile(const QString& path) const;
    // The file: URL of a client file for QML's Image, or an empty URL when it is not one.
    Q_INVOKABLE QUrl fileUrl(const QString& path) const;

    // Whether `path` names a file with an audio name below a music folder; a link is judged by
    // where it leads.
    bool isMusicFile(const QString& path) const;

    QStringList folders() const { return m_folders; }

private:
    ClientFiles();

    QStringList m_folders;       // canonical paths
    QStringList m_musicFolders;  // canonical paths
};

} // namespace lirafon
