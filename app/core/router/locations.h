// The client's locations, built in one place for the code that navigates (C++ and QML) and for the
// route table that reads them back: every path segment and query value is percent-encoded, so an id
// or a search can never add a level to the path or start a query.
#pragma once

#include "location.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace lirafon {

// A location with the object handed along with the navigation (kept out of the address).
struct Destination {
    QString location;
    QVariant extra;
};

// What the SMS code page is given: the number the code went to, the number as the service shows
// it, the seconds before another code may be asked for, and the code itself where the service
// reveals it (development flavour).
struct OtpArguments {
    static constexpr int kDefaultRetryAfterSeconds = 120;

    QString mobile;
    QString masked;
    int retryAfter = kDefaultRetryAfterSeconds;
    std::optional<QString> devCode;

    QVariantMap toExtra() const;
    // A missing or non-numeric retry time gives the default.
    static OtpArguments fromExtra(const QVariant& extra);
};

class Locations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Any location from its segments and query, e.g. Locations.build(["my-playlist", id]).
    Q_INVOKABLE static QString build(const QStringList& segments, const QVariantMap& query = {});

    Q_INVOKABLE static QString splash() { return QStringLiteral("/splash"); }
    Q_INVOKABLE static QString onboarding() { return QStringLiteral("/onboarding"); }
    Q_INVOKABLE static QString taste() { return QStringLiteral("/taste"); }
    Q_INVOKABLE static QString auth() { return QStringLiteral("/auth"); }
    Q_INVOKABLE static QString forgotPassword(const QString& email);
    static Destination otp(const OtpArguments& arguments);
    Q_INVOKABLE static QString home() { return QStringLiteral("/home"); }
    Q_INVOKABLE static QString search(const QString& query);
    // The library on one of its tabs ("playlists", "tracks", …), or on its first with none.
    Q_INVOKABLE static QString library(const QString& tab = {});
    Q_INVOKABLE static QString downloads() { return QStringLiteral("/downloads"); }
    Q_INVOKABLE static QString downloadManager() { return QStringLiteral("/downloads/manager"); }
    Q_INVOKABLE static QString taxonomy(const QString& taxonomy);
    Q_INVOKABLE static QString userPlaylist(const QString& id);
    Q_INVOKABLE static QString reels() { return QStringLiteral("/reels"); }
    Q_INVOKABLE static QString profile() { return QStringLiteral("/profile"); }
    Q_INVOKABLE static QString profileEdit() { return QStringLiteral("/profile/edit"); }
    Q_INVOKABLE static QString devices() { return QStringLiteral("/devices"); }
    Q_INVOKABLE static QString notifications() { return QStringLiteral("/notifications"); }
    Q_INVOKABLE static QString settings() { return QStringLiteral("/settings"); }
    Q_INVOKABLE static QString tickets() { return QStringLiteral("/tickets"); }
    // A ticket's thread, by the ticket's id (a QML number).
    Q_INVOKABLE static QString ticket(double id);
    Q_INVOKABLE static QString faq() { return QStringLiteral("/faq"); }
};

} // namespace lirafon
