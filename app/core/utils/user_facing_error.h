#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace lirafon {

// What a screen shows for a failure that carries no message of its own.
inline constexpr char kGenericFailureText[] = "مشکلی پیش آمد. دوباره تلاش کنید.";

// A failure whose message is written for the user (the REST client's ApiException is one); every
// other failure is shown with kGenericFailureText.
class UserFacingError : public std::runtime_error {
public:
    explicit UserFacingError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The text a screen shows for `error`.
QString userMessageFor(std::exception_ptr error);
// The failure's own message for the user; "" when it carries none.
QString ownMessageOf(std::exception_ptr error);

} // namespace lirafon
