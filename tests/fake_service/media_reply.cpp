#include "media_reply.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace fake {

namespace {

// Not more than this waits in the socket at a time, so that a client that stops reading holds up
// the writes instead of filling the service's memory.
constexpr qint64 kMaxQueued = 256 * 1024;
constexpr qint64 kUnpacedChunk = 64 * 1024;

class MediaWriter : public QObject {
public:
    MediaWriter(QHttpServerResponder&& responder, QTcpSocket* socket, MediaAnswer answer, MediaPace pace,
                std::shared_ptr<OpenMediaReplies> replies)
        : QObject(socket)
        , m_responder(std::move(responder))
        , m_socket(socket)
        , m_answer(std::move(answer))
        , m_pace(pace)
        , m_replies(std::move(replies))
        , m_position(m_answer.from)
    {
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        // A client that pipelines (Qt's Image does) asks again on a connection before the last
        // answer there is done: each answer goes out whole, in the order of the requests, or a
        // head written amid another answer's body garbles both and the client waits forever.
        if (MediaWriter* before = unfinishedBefore(*socket))
            connect(before, &QObject::destroyed, this, &MediaWriter::start);
        else
            start();
    }

    ~MediaWriter() override
    {
        if (m_started)
            --m_replies->open;
    }

private:
    // The latest answer on the connection other than this one, while it still writes.
    MediaWriter* unfinishedBefore(const QTcpSocket& socket) const
    {
        const QObjectList& answers = socket.children();
        for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
            auto* writer = dynamic_cast<MediaWriter*>(*it);
            if (writer && writer != this)
                return writer->m_done ? nullptr : writer;
        }
        return nullptr;
    }

    void start()
    {
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        m_started = true;
        ++m_replies->open;
        m_replies->peak = std::max(m_replies->peak, m_replies->open);
        m_responder.writeStatusLine(QHttpServerResponder::StatusCode(m_answer.status));
        m_responder.writeHeader("Content-Type", m_answer.contentType);
        m_responder.writeHeader("Content-Length", QByteArray::number(m_answer.length));
        for (const auto& [name, value] : m_answer.headers)
            m_responder.writeHeader(name, value);
        m_end = m_answer.from + m_answer.length;
        if (m_answer.cutAt)
            m_end = std::clamp(*m_answer.cutAt, m_answer.from, m_end);
        if (m_pace.chunk > 0) {
            connect(&m_timer, &QTimer::timeout, this, [this] { write(m_pace.chunk); });
            m_timer.start(m_pace.intervalMs);
        } else {
            connect(m_socket, &QTcpSocket::bytesWritten, this, &MediaWriter::fill);
            QTimer::singleShot(0, this, &MediaWriter::fill);
        }
    }

    void fill()
    {
        while (!m_done && m_socket && m_position < m_end && m_socket->bytesToWrite() < kMaxQueued)
            write(kUnpacedChunk);
        if (!m_done && m_position >= m_end)
            finish();
    }

    void write(qint64 chunk)
    {
        if (m_done)
            return;
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
            finish();
            return;
        }
        if (m_socket->bytesToWrite() > kMaxQueued)
            return;
        const qint64 count = std::min(chunk, m_end - m_position);
        if (count > 0 && m_answer.source->seek(m_position)) {
            const QByteArray bytes = m_answer.source->read(count);
            m_responder.writeBody(bytes);
            m_bodyStarted = true;
            m_position += bytes.size();
            if (bytes.size() < count)
                m_position = m_end; // the file shrank under us: end here
        }
        if (m_position >= m_end)
            finish();
    }

    void finish()
    {
        m_done = true;
        m_timer.stop();
        // A stalled answer stays open, writing nothing, until the client goes.
        if (m_answer.stallsAtCut && m_end < m_answer.from + m_answer.length)
            return;
        if (!m_bodyStarted && m_socket)
            m_responder.writeBody(QByteArray());
        // A cut answer promised more than it sends: the connection closes on it.
        if (m_socket && m_end < m_answer.from + m_answer.length)
            m_socket->disconnectFromHost();
        deleteLater();
    }

    QHttpServerResponder m_responder;
    QPointer<QTcpSocket> m_socket;
    MediaAnswer m_answer;
    MediaPace m_pace;
    std::shared_ptr<OpenMediaReplies> m_replies;
    QTimer m_timer;
    qint64 m_position;
    qint64 m_end = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_bodyStarted = false;
};

} // namespace

std::optional<MediaRange> mediaRange(qint64 size, const QByteArray& range, const QByteArray& ifRange,
                                     const QByteArray& validator, bool ignoreRange)
{
    MediaRange whole{200, 0, size, {{"Accept-Ranges", "bytes"}}};
    // "bytes=start-" or "bytes=start-end": QtHttpServer has no range support of its own.
    if (ignoreRange || !range.startsWith("bytes=") || (!ifRange.isEmpty() && ifRange != validator))
        return whole;
    const QList<QByteArray> bounds = range.mid(6).split('-');
    const qint64 start = bounds.value(0).toLongLong();
    const qint64 end = bounds.value(1).isEmpty() ? size - 1 : std::min(bounds.value(1).toLongLong(), size - 1);
    if (start >= size || end < start)
        return std::nullopt;
    return MediaRange{206, start, end - start + 1,
                      {{"Content-Range", "bytes " + QByteArray::number(start) + '-' + QByteArray::number(end) + '/'
                                             + QByteArray::number(size)},
                       {"Accept-Ranges", "bytes"}}};
}

QObject* streamMedia(QHttpServerResponder&& responder, QTcpSocket* socket, MediaAnswer answer, MediaPace pace,
                     std::shared_ptr<OpenMediaReplies> replies)
{
    return new MediaWriter(std::move(responder), socket, std::move(answer), pace, std::move(replies));
}

} // namespace fake
