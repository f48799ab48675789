// One reply of the REST service held to the client's limits.
#pragma once

#include <QBasicTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace lirafon {

// Collects a reply's body as it arrives and gives the reply up when it is not connected in time,
// runs past its deadline, or is declared or grows larger than the cap. A reply given up finishes
// as a failure of the HTTP layer.
class BoundedReply : public QObject {
public:
    // Takes each piece of the body as it arrives, in order.
    using Sink = std::function<void(const QByteArray& piece)>;

    // With a sink the body goes to it and is not kept here.
    BoundedReply(QNetworkReply* reply, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds deadline,
                 qint64 maxBytes, Sink sink = {});

    // The reply was given up because of its size.
    bool tooLarge() const { return m_tooLarge; }
    // The connection closed before the body it declared had all arrived. Qt finishes some such
    // replies without an error, so a finished reply is whole only when this is false.
    bool cutShort() const;
    // The body of the finished reply.
    QByteArray takeBody();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Arms the one timer for the nearest limit still open.
    void armTimer();
    void checkDeclaredLength();
    void collect();
    void refuseForSize();
    void giveUp();

    QNetworkReply* m_reply;
    // One timer for both limits, armed for the nearer one: a reply that finishes in time costs
    // one timer, started and stopped once.
    QBasicTimer m_timer;
    QElapsedTimer m_started;
    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_deadline;
    bool m_requestSent = false;
    qint64 m_maxBytes;
    Sink m_sink;
    qint64 m_received = 0;
    QByteArray m_body;
    bool m_tooLarge = false;
};

} // namespace lirafon
