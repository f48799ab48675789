/*
 * Turns Qt log messages and uncaught errors into error reports. The message handler picks out what
 * counts as an error, derives a name and a place from its context, and files it on the
 * application's thread, queueing it there when it comes from another. Each message then goes on to
 * the handler installed before, if there was one.
 */
#include "catch_unhandled_errors.h"

#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>
#include <QThread>

namespace lirafon {

namespace {

struct Installed {
    std::shared_ptr<AnalyticsService> analytics;
    QtMessageHandler previous = nullptr;
};

// Made at first use, so the plain function Qt calls as its handler can reach the state.
Installed& installed()
{
    static Installed state;
    return state;
}

// Set while a report is being filed, so that a message printed on the way is not filed again.
thread_local bool filing = false;

bool isQmlSource(const QMessageLogContext& context)
{
    // Qt may leave the category or the file null; both then compare as empty text.
    const QLatin1String category(context.category ? context.category : "");
    const QLatin1String file(context.file ? context.file : "");
    return category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qt.quick"))
        || file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js")) || file.endsWith(QLatin1String(".mjs"));
}

// The library that reported the message, as far as Qt tells it.
QString libraryOf(const QMessageLogContext& context)
{
    if (isQmlSource(context))
        return QStringLiteral("qml");
    const QLatin1String category(context.category ? context.category : "");
    // Qt's unnamed category "default" becomes "qt", while a named one such as "qt.network" is kept
    // as it is.
    return category.isEmpty() || category == QLatin1String("default") ? QStringLiteral("qt") : QString(category);
}

QString whereOf(const QMessageLogContext& context)
{
    if (!context.file)
        return {};
    QString where = QString::fromUtf8(context.file) + u':' + QString::number(context.line);
    if (context.function)
        where += QStringLiteral(" (") + QString::fromUtf8(context.function) + u')';
    return where;
}

void file(const QString& name, const QString& message, const QString& stack)
{
    // The local copy keeps the service alive through the call.
    const std::shared_ptr<AnalyticsService> analytics = installed().analytics;
    if (!analytics)
        return;
    filing = true;
    analytics->logError(name, message, stack);
    filing = false;
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Critical and fatal messages count from any source, a warning only when it comes from QML or
    // JavaScript.
    const bool isError = type == QtCriticalMsg || type == QtFatalMsg || (type == QtWarningMsg && isQmlSource(context));
    if (isError && !filing) {
        const QString name = libraryOf(context);
        const QString stack = whereOf(context);
        // The service lives on the UI thread; Qt may report from any thread.
        if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
            QMetaObject::invokeMethod(QCoreApplication::instance(), [name, message, stack] { file(name, message, stack); },
                                      Qt::QueuedConnection);
        else
            file(name, message, stack);
    }
    // Passed on whether or not it was filed, so the usual log output goes on.
    if (installed().previous)
        installed().previous(type, context, message);
}

} // namespace

void catchUnhandledErrors(std::shared_ptr<AnalyticsService> analytics)
{
    // Set before the handler is installed, so the first message caught already finds the service.
    installed().analytics = std::move(analytics);
    const QtMessageHandler previous = qInstallMessageHandler(onMessage);
    // On a second call Qt returns onMessage itself; keeping that as the previous handler would
    // make it call itself without end.
    if (previous != onMessage)
        installed().previous = previous;
    setUncaughtErrorHandler([](const QString& message, const QString& stack) {
        file(QStringLiteral("uncaught"), message, stack);
        return false;
    });
}

} // namespace lirafon
