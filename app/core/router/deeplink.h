// Links of the client's scheme ("lirafon://post/12") and of the service's site, turned into
// locations of the router.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace lirafon {

class Router;

inline constexpr char kAppScheme[] = "lirafon";

class Deeplink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The location of a link from the service's content: a location as it stands, a link of the
    // client's scheme, or a page of the service's site; none for anything else. Ids that the
    // routes read as numbers must be digits, and every segment is percent-encoded again, so a
    // link cannot reach a location other than the one its kind names.
    static std::optional<QString> resolve(const QString& link);
    // The location of a link from outside the client (a later start, a notification): only links
    // of the client's scheme and https links of the service's site; a bare location is refused.
    static std::optional<QString> resolveExternal(const QString& link);

    // Follows a link of the content: pushes its location on `router`, or hands a web link without
    // a location to the system browser; anything else does nothing and answers false, so the
    // caller can say that the link cannot be opened.
    static bool open(Router& router, const QString& link);

    // For QML: Deeplink.open(link) on the engine's router.
    static Deeplink* create(QQmlEngine* engine, QJSEngine*) { return new Deeplink(engine); }
    Q_INVOKABLE bool open(const QString& link);

private:
    explicit Deeplink(QQmlEngine* engine)
        : m_engine(engine)
    {
    }

    QQmlEngine* m_engine;
};

} // namespace lirafon
