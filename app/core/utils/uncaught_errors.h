// Where failures of asynchronous work that nobody awaits end up, instead of vanishing: the error
// reports install a handler at start-up, and whatever it does not handle is printed.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace lirafon {

// Answers whether it handled the error.
using UncaughtErrorHandler = std::function<bool(const QString& message, const QString& stack)>;

// Installs the handler and returns the one it replaces.
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Hands a failure to the handler; one it does not handle is printed.
void reportUncaughtError(const std::exception_ptr& error);

// Runs a task without waiting for it; a failure of the task is reported as uncaught.
void detach(QCoro::Task<> task);

} // namespace lirafon
