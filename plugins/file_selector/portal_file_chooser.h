// The desktop's file chooser through the XDG desktop portal on the session bus: one request
// (OpenFile) whose answer arrives later as the Response signal of the request object it returns.
#pragma once

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace lirafon::file_selector {

struct FileChoice {
    // Folders instead of files.
    bool directory = false;
    // Offered file name extensions without their dots; none offers every file.
    QStringList extensions;
    // The window the chooser belongs to, in the portal's form ("x11:<id>"), or "".
    QString parentWindow;
    QString title;
};

// The local path of the chosen file or folder, or "" when the user cancelled or dismissed the
// chooser or chose something that is not a local file. Fails with ChannelError "not_available"
// when no portal with a file chooser answers on the session bus.
QCoro::Task<QString> choose(FileChoice choice);

// One request object of the portal and its answer. The answer is kept, so one that arrives before
// anyone waits for it is not lost; the portal leaving the bus counts as a dismissal.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    PortalRequest(QDBusConnection bus, const QString& path);
    // Listens at the path the portal returned instead (older portals choose their own).
    void follow(const QString& path);

    bool answered() const { return m_answered; }
    uint response() const { return m_response; }
    const QVariantMap& results() const { return m_results; }

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    void respond(uint response, const QVariantMap& results);
    void portalLeft();

private:
    bool listen(const QString& path);
    void unlisten();

    QDBusConnection m_bus;
    QString m_path;
    bool m_answered = false;
    uint m_response = 0;
    QVariantMap m_results;
};

} // namespace lirafon::file_selector
