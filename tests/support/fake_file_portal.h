// A file chooser portal on the test's own session bus, serving org.freedesktop.portal.Desktop
// from a connection of its own as the desktop's portal does: every OpenFile is recorded and
// answered through the Response signal of its request object, as the test sets.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace lirafon::test {

class FakeFilePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // What the portal was asked.
    struct Request {
        QString parentWindow;
        QString title;
        QVariantMap options;
        // The glob patterns of every filter offered, in order.
        QStringList patterns;
    };

    // How the next requests are answered.
    struct Answer {
        // 0 chosen, 1 cancelled by the user, 2 ended another way.
        uint response = 0;
        QStringList uris;
        // Holds the answer back until the portal leaves the bus.
        bool never = false;
        // Places the request object at a path of the portal's own (older portals ignore the token).
        bool ownPath = false;
        // Sends the answer before the reply to the call.
        bool beforeReply = false;
    };

    FakeFilePortal();
    ~FakeFilePortal() override;

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    const QList<Request>& requests() const { return m_requests; }
    // Unregisters the portal's name, as a portal that ends does.
    void leave();

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString& parentWindow, const QString& title, const QVariantMap& options);

private:
    void respond(const QString& path);

    QDBusConnection m_bus;
    Answer m_answer;
    QList<Request> m_requests;
    int m_ownPaths = 0;
};

} // namespace lirafon::test
