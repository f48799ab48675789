// Whether a user is signed in, and who.
#pragma once

#include "data/models/app_user.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace lirafon {

namespace AuthStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(AuthStatus)

enum class AuthStatus {
    Unknown,         // not yet restored
    Guest,           // no session
    Authenticated,   // a session exists
};
Q_ENUM_NS(AuthStatus)

} // namespace AuthStatuses

using AuthStatuses::AuthStatus;

struct AuthState {
    Q_GADGET
    Q_PROPERTY(lirafon::AuthStatuses::AuthStatus status MEMBER status)
    // An AppUser, or null when signed out: a QML value type cannot be null.
    Q_PROPERTY(QVariant user READ userForQml)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated)
    Q_PROPERTY(bool isSignedIn READ isSignedIn)

public:
    AuthStatus status = AuthStatus::Unknown;
    // None while unknown and for a guest; possibly none while authenticated (a session restored
    // without network and without a cached user).
    std::optional<AppUser> user;

    static AuthState guest() { return AuthState{AuthStatus::Guest, std::nullopt}; }
    static AuthState authenticated(std::optional<AppUser> user) { return AuthState{AuthStatus::Authenticated, std::move(user)}; }

    // The same status with another user.
    AuthState copyWith(std::optional<AppUser> other) const { return AuthState{status, std::move(other)}; }

    bool isAuthenticated() const { return status == AuthStatus::Authenticated; }
    // Authenticated with a user record: what the account's screens and hooks count as signed in.
    bool isSignedIn() const { return isAuthenticated() && user.has_value(); }
    // What the account's holders follow: the user's id, none without a user.
    std::optional<qint64> userId() const { return user ? std::optional<qint64>(user->id) : std::nullopt; }

    bool operator==(const AuthState&) const = default;

private:
    QVariant userForQml() const { return user ? QVariant::fromValue(*user) : QVariant(); }
};

} // namespace lirafon
