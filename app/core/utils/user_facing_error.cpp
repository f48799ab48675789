#include "user_facing_error.h"

#include <optional>

namespace lirafon {

namespace {

// The message a failure carries for the user, empty or not; nothing when it carries none.
std::optional<QString> carriedMessage(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const UserFacingError& failure) {
        return failure.message();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

UserFacingError::UserFacingError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

QString userMessageFor(std::exception_ptr error)
{
    return carriedMessage(error).value_or(QString::fromUtf8(kGenericFailureText));
}

QString ownMessageOf(std::exception_ptr error)
{
    return carriedMessage(error).value_or(QString());
}

} // namespace lirafon
