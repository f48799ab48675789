/*
 * Builds the failures of the REST calls and sorts them by code and action, which ApiClient::send
 * reads to decide whether a session refresh is worth trying.
 */
#include "api_exception.h"

namespace lirafon {

// m_what is built by toString() from the message and m_code, so it must stay declared after
// m_code.
ApiException::ApiException(QString code, QString message, std::optional<QString> action)
    : UserFacingError(message), m_code(std::move(code)), m_action(std::move(action)), m_what(toString().toUtf8())
{
}

ApiException ApiException::network()
{
    return {QStringLiteral("network_error"), QString::fromUtf8(api_messages::kNetwork)};
}

ApiException ApiException::unknown()
{
    return {QStringLiteral("unknown_error"), QString::fromUtf8(api_messages::kUnreadable)};
}

bool ApiException::isAuthFailure() const
{
    // Either sign is enough: an unlisted code with the action "refresh" also counts, while an
    // absent action matches nothing.
    return m_code == u"unauthorized" || m_code == u"login_required" || m_code == u"token_expired"
        || m_code == u"invalid_token" || m_action == u"refresh";
}

bool ApiException::needsLogin() const
{
    return m_code == u"invalid_refresh" || m_action == u"login";
}

QString ApiException::toString() const
{
    return QStringLiteral("ApiException(") + m_code + QStringLiteral("): ") + message();
}

} // namespace lirafon
