#include "user_facing_error.h"

namespace lirafon {

UserFacingError::UserFacingError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

QString userMessageFor(std::exception_ptr error)
{
    const QString own = ownMessageOf(error);
    return own.isEmpty() ? QString::fromUtf8(kGenericFailureText) : own;
}

QString ownMessageOf(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const UserFacingError& failure) {
        return failure.message();
    } catch (...) {
    }
    return {};
}

} // namespace lirafon
