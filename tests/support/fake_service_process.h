// The fake service as a child process, so that a reply it delays never blocks the client under test.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace lirafon::test {

class FakeServiceProcess {
public:
    // Starts the service on a free port over the given fixtures, serving also the files of
    // mediaDir below /media/; fails the test program if it cannot start.
    explicit FakeServiceProcess(const QString& fixturesDir = QStringLiteral(LIRAFON_DEMO_FIXTURES),
                                const QString& mediaDir = {});
    ~FakeServiceProcess();

    // Ends the service as an outage does: its connections are cut and new ones refused.
    void stop();
    // Starts it again at the same address after stop(), as seeded: faults and logs are cleared.
    void restart();

    QString siteUrl() const { return m_siteUrl; }   // http://127.0.0.1:port
    QString apiUrl() const { return m_siteUrl + QStringLiteral("/wp-json/lirafon/v1"); }

    // POST /__control/<name> with a JSON body; returns the reply's data.
    QJsonValue control(const QString& name, const QJsonObject& body = {});
    // The REST requests the service has seen since the last reset, oldest first.
    QJsonArray requests();
    void reset() { control(QStringLiteral("reset")); }

    // A plain request to the service, waited for; returns (status, body).
    std::pair<int, QByteArray> send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                                    const QList<std::pair<QByteArray, QByteArray>>& headers = {});
    // The same, with the reply's headers (lower-case names) and whether it arrived whole.
    struct Answer {
        int status = 0;
        QByteArray body;
        QHash<QByteArray, QByteArray> headers;
        bool complete = false;
    };
    Answer fetch(const QByteArray& method, const QString& path, const QByteArray& body = {},
                 const QList<std::pair<QByteArray, QByteArray>>& headers = {});

private:
    void start(const QStringList& arguments);

    QProcess m_process;
    QStringList m_arguments;
    QString m_siteUrl;
};

} // namespace lirafon::test
