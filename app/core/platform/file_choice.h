// What the listener picks from the disk: the desktop's own chooser through the file selector
// plug-in, or, where that has none (no chooser portal on the session bus) or it fails, Qt's own
// dialog over the program's window, which is the platform's dialog where there is one.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace lirafon {

// The chosen folder's local path, "" when none was chosen. `context` is an object of the QML
// engine whose window shows the fallback dialog.
QCoro::Task<QString> chooseFolder(QPointer<QObject> context);
// The chosen file's local path among files of those extensions (without dots), "" when none was.
QCoro::Task<QString> chooseFile(QPointer<QObject> context, QStringList extensions);

} // namespace lirafon
