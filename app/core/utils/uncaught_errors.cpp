/*
 * Keeps one process-wide handler for failures that nobody awaits: detach wraps a task, the wrapper
 * catches what the task throws, and the report goes to the handler or else to stderr.
 */
#include "uncaught_errors.h"

#include <cstdio>

namespace lirafon {

namespace {

UncaughtErrorHandler& installed()
{
    // Built on first use, so a static initialiser elsewhere can already install a handler.
    static UncaughtErrorHandler handler;
    return handler;
}

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("an exception of an unknown type");
    }
}

// Takes the task by value, so that the coroutine's frame owns it across suspensions.
QCoro::Task<> guard(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

} // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler)
{
    return std::exchange(installed(), std::move(handler));
}

void reportUncaughtError(const std::exception_ptr& error)
{
    const QString message = describe(error);
    // C++ exceptions carry no stack trace.
    if (installed() && installed()(message, QString()))
        return;
    std::fprintf(stderr, "lirafon: uncaught error: %s\n", message.toUtf8().constData());
}

void detach(QCoro::Task<> task)
{
    // The returned task is dropped unawaited; QCoro lets the coroutine run on to its end.
    guard(std::move(task));
}

} // namespace lirafon
