/*
 * Asks the file selector plug-in for a folder or file, and opens a Qt dialog only if that call
 * throws. chooseFolder() and chooseFile() both run choose(), which falls back on choiceOfDialog().
 * The fallback builds a dialog from a line of QML in the context's engine, opens it over a program
 * window and suspends until it is accepted, rejected or destroyed. An empty string stands both for
 * a cancelled choice and for a dialog that could not be made.
 */
#include "file_choice.h"

#include "core/utils/log.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

namespace lirafon {

namespace {

// Ends the wait for a dialog, whichever way it closes (or goes with its window).
class DialogWait : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void finish() { Q_EMIT finished(); }
Q_SIGNALS:
    void finished();
};

QQuickWindow* programWindow()
{
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        return focused;
    // No Quick window of the program has the focus, so the first visible one serves as the
    // dialog's parent.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

QCoro::Task<QString> choiceOfDialog(QPointer<QObject> context, bool folder, QStringList extensions)
{
    // The context is a QPointer because it may be destroyed while the plug-in is awaited; it is
    // then null and the choice ends empty.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    const QPointer<QQuickWindow> window = programWindow();
    if (!engine || !window)
        co_return QString();
    QQmlComponent component(engine);
    component.setData(folder ? QByteArrayLiteral("import QtQuick.Dialogs\nFolderDialog {}\n")
                             : QByteArrayLiteral("import QtQuick.Dialogs\nFileDialog {}\n"),
                      QUrl());
    // Creation is split in two so that the parent, parent window and filter are set before
    // completeCreate() finishes the object.
    QPointer<QObject> dialog = component.beginCreate(engine->rootContext());
    if (!dialog) {
        debugLog("[files] ", QStringLiteral("no dialog of Qt's own: ") + component.errorString());
        co_return QString();
    }
    // The window owns the dialog, so a closed window ends the wait with it.
    dialog->setParent(window);
    dialog->setObjectName(QStringLiteral("cvFileDialog"));
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(window));
    if (!folder) {
        QStringList patterns;
        for (const QString& extension : extensions)
            patterns.append(QStringLiteral("*.") + extension);
        // One filter holds all patterns: "mp3" and "ogg" become the single entry "*.mp3 *.ogg".
        dialog->setProperty("nameFilters", QStringList{patterns.join(u' ')});
    }
    component.completeCreate();
    DialogWait wait;
    // The dialog's type is known only at run time, so its signals are connected by name.
    QObject::connect(dialog, SIGNAL(accepted()), &wait, SLOT(finish()));
    QObject::connect(dialog, SIGNAL(rejected()), &wait, SLOT(finish()));
    QObject::connect(dialog, SIGNAL(destroyed()), &wait, SLOT(finish()));
    QMetaObject::invokeMethod(dialog, "open");
    co_await qCoro(&wait, &DialogWait::finished);
    if (!dialog)
        co_return QString();
    // 1 is the dialog's "accepted" result.
    const bool accepted = dialog->property("result").toInt() == 1;
    const QUrl chosen = dialog->property(folder ? "selectedFolder" : "selectedFile").toUrl();
    dialog->deleteLater();
    co_return accepted && chosen.isLocalFile() ? chosen.toLocalFile() : QString();
}

QCoro::Task<QString> choose(QPointer<QObject> context, bool folder, QStringList extensions)
{
    try {
        QVariantMap arguments;
        if (!folder)
            arguments.insert(QStringLiteral("extensions"), extensions);
        auto choosing = Channels::invoke(QString::fromLatin1(plugins::kFileSelector),
                                         folder ? QStringLiteral("getDirectoryPath") : QStringLiteral("openFile"),
                                         folder ? QVariant() : QVariant(arguments));
        // A cancelled choice comes back as an empty string and ends here, without a second dialog.
        co_return (co_await choosing).toString();
    } catch (const std::exception& failure) {
        debugLog("[files] ", QStringLiteral("the desktop's chooser failed: ") + QString::fromUtf8(failure.what()));
    }
    // This stands after the handler because co_await is not allowed inside a catch block.
    co_return co_await choiceOfDialog(std::move(context), folder, std::move(extensions));
}

} // namespace

QCoro::Task<QString> chooseFolder(QPointer<QObject> context)
{
    return choose(std::move(context), true, {});
}

QCoro::Task<QString> chooseFile(QPointer<QObject> context, QStringList extensions)
{
    return choose(std::move(context), false, std::move(extensions));
}

} // namespace lirafon

#include "file_choice.moc"
