/*
 * Sends a JSON body of a planned size piece by piece, driven by a timer. The writer made by
 * streamEnvelope() owns the responder and deletes itself after the last piece, or at the first
 * tick that finds the socket gone. Its only progress is m_written; piece() builds each range from
 * its position, so the body is never held whole.
 */
#include "streamed_reply.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace fake {

namespace {

constexpr char kHead[] = R"({"ok":true,"data":")";
constexpr char kTail[] = R"("})";
// Not more than this waits in the socket at a time, so that a client that stops reading holds
// up the writes instead of filling the service's memory.
constexpr qint64 kMaxQueued = 256 * 1024;

class StreamWriter : public QObject {
public:
    StreamWriter(QHttpServerResponder&& responder, QTcpSocket* socket, const StreamPlan& plan)
        : m_responder(std::move(responder)), m_socket(socket), m_plan(plan)
    {
        m_responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        m_responder.writeHeader("Content-Type", "application/json");
        if (m_plan.declared)
            m_responder.writeHeader("Content-Length", QByteArray::number(m_plan.bytes));
        else
            m_responder.writeHeader("Connection", "close");
        connect(&m_timer, &QTimer::timeout, this, &StreamWriter::writeNext);
        m_timer.start(m_plan.intervalMs);
    }

private:
    void writeNext()
    {
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
            deleteLater();
            return;
        }
        // m_written stays as it is, so the next tick tries the same piece again.
        if (m_socket->bytesToWrite() > kMaxQueued)
            return;
        const qint64 end = qMin(m_written + m_plan.chunk, m_plan.bytes);
        m_responder.writeBody(piece(m_written, end));
        m_written = end;
        if (m_written < m_plan.bytes)
            return;
        m_timer.stop();
        // Without a declared length, closing the connection is what ends the body.
        if (!m_plan.declared)
            m_socket->disconnectFromHost();
        deleteLater();
    }

    // Bytes [from, to) of the envelope.
    QByteArray piece(qint64 from, qint64 to) const
    {
        // sizeof counts the closing zero, hence the corrections by one. For 100 bytes the head
        // fills 0 to 18, the filler 19 to 97 and the tail 98 and 99.
        const qint64 head = qint64(sizeof kHead) - 1;
        const qint64 tailStart = m_plan.bytes - qint64(sizeof kTail) + 1;
        QByteArray bytes(to - from, 'x');
        for (qint64 at = from; at < to; ++at) {
            if (at < head)
                bytes[at - from] = kHead[at];
            else if (at >= tailStart)
                bytes[at - from] = kTail[at - tailStart];
        }
        return bytes;
    }

    QHttpServerResponder m_responder;
    QPointer<QTcpSocket> m_socket;
    StreamPlan m_plan;
    QTimer m_timer;
    qint64 m_written = 0;
};

} // namespace

void streamEnvelope(QHttpServerResponder&& responder, QTcpSocket* socket, const StreamPlan& plan)
{
    new StreamWriter(std::move(responder), socket, plan);
}

} // namespace fake
