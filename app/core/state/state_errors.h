#pragma once

#include <QString>

#include <stdexcept>

namespace lirafon {

// Raised by a holder that has no value of its own: a root holder read before the composition root
// gave it its service.
class UnimplementedError : public std::logic_error {
public:
    explicit UnimplementedError(const QString& message)
        : std::logic_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Raised when holders would watch each other in a circle, which could never settle.
class ProviderCycleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Raised when a holder's Ref is used after that build was replaced or the holder disposed; a
// coroutine that resumes late ends with it and its result is dropped.
class DisposedRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace lirafon
