/*
 * Runs the fake service as a child process and talks to it over HTTP. The service announces its
 * address on its first output line, and every later request is built on that address. Controls go
 * through the same blocking request path as plain requests. Trouble at start-up or a refused
 * control ends the test program, whereas a plain request reports its failure in the answer.
 */
#include "fake_service_process.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace lirafon::test {

FakeServiceProcess::FakeServiceProcess(const QString& fixturesDir, const QString& mediaDir)
{
    // Only the error output is forwarded; standard output stays readable here, because start()
    // needs its first line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_arguments = QStringList{QStringLiteral("--fixtures"), fixturesDir};
    if (!mediaDir.isEmpty())
        m_arguments << QStringLiteral("--media") << mediaDir;
    start(m_arguments);
}

void FakeServiceProcess::start(const QStringList& arguments)
{
    m_process.start(QStringLiteral(LIRAFON_FAKE_SERVICE), arguments);
    if (!m_process.waitForStarted(10000))
        qFatal("the fake service does not start: %s", qPrintable(m_process.errorString()));
    // Output may arrive in pieces, so this waits until a full line is buffered. The 10 seconds
    // apply to each wait, not to the loop as a whole.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10000))
            qFatal("the fake service does not say where it listens");
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const auto match = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$")).match(line);
    if (!match.hasMatch())
        qFatal("unexpected first line from the fake service: %s", qPrintable(line));
    // The captured address has no trailing slash, so paths passed to fetch() must begin with one.
    m_siteUrl = match.captured(1);
}

void FakeServiceProcess::stop()
{
    m_process.kill();
    // Waiting for the process to end lets restart() start it again and take the same port.
    m_process.waitForFinished(5000);
}

void FakeServiceProcess::restart()
{
    // The last field after a colon is the port, "8123" for an address ending in :8123. It is added
    // to a copy of the arguments, so repeated restarts do not pile up ports.
    const QString port = m_siteUrl.section(u':', -1);
    start(QStringList(m_arguments) << QStringLiteral("--port") << port);
}

FakeServiceProcess::~FakeServiceProcess()
{
    stop();
}

std::pair<int, QByteArray> FakeServiceProcess::send(const QByteArray& method, const QString& path,
                                                    const QByteArray& body,
                                                    const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    Answer answer = fetch(method, path, body, headers);
    return {answer.status, std::move(answer.body)};
}

FakeServiceProcess::Answer FakeServiceProcess::fetch(const QByteArray& method, const QString& path, const QByteArray& body,
                                                     const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(m_siteUrl + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set after the content type, so a caller's own Content-Type replaces the JSON default.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    // The nested loop keeps the test's other timers and sockets running while it waits, for as
    // long as the reply takes.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    // Without an HTTP reply, as after stop(), the attribute is invalid and the status becomes 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    // Qt finishes some replies whose connection closed early without an error: the declared
    // length decides.
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes declared and 400 received the answer is incomplete, even if Qt reports no
    // error. Without a declared length the error alone decides.
    answer.complete = reply->error() == QNetworkReply::NoError
                      && (!declared.isValid() || answer.body.size() == declared.toLongLong());
    reply->deleteLater();
    return answer;
}

QJsonValue FakeServiceProcess::control(const QString& name, const QJsonObject& body)
{
    const auto [status, content] =
        send("POST", QStringLiteral("/__control/") + name, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (status != 200)
        qFatal("the fake service refused the control %s: %s", qPrintable(name), content.constData());
    return QJsonDocument::fromJson(content).object().value(QStringLiteral("data"));
}

QJsonArray FakeServiceProcess::requests()
{
    return control(QStringLiteral("requests")).toArray();
}

} // namespace lirafon::test
