#include "bounded_reply.h"

#include <QNetworkReply>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace lirafon {

namespace {

// The most of a kept body that waits in the reply to be read. The network thread hands a body over
// in pieces and, without this limit, hands over all that has arrived while the UI thread was busy:
// copying megabytes of it into the body at once (and touching the fresh pages they go to) held the
// window's frames for tens of milliseconds. With it, each turn of the event loop takes at most
// this much; a smaller piece makes a long body wait on more hand-overs (an 8 MB body arrived about
// 0.3 s later at a quarter megabyte).
constexpr qint64 kWaitingBytes = 1024 * 1024;

} // namespace

BoundedReply::BoundedReply(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
                           std::chrono::milliseconds deadline, qint64 maxBytes, Sink sink)
    : m_reply(reply), m_connectTimeout(connectTimeout), m_deadline(deadline), m_maxBytes(maxBytes), m_sink(std::move(sink))
{
    if (!m_sink)
        reply->setReadBufferSize(kWaitingBytes);
    // The transfer time-out of the request covers silence once connected; this covers getting
    // connected and the request as a whole.
    connect(reply, &QNetworkReply::requestSent, this, [this] { m_requestSent = true; });
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::collect);
    connect(reply, &QNetworkReply::finished, this, [this] {
        collect();
        m_timer.stop();
    });
    m_started.start();
    armTimer();
}

void BoundedReply::armTimer()
{
    const std::chrono::milliseconds elapsed(m_started.elapsed());
    const std::chrono::milliseconds due = m_requestSent ? m_deadline : std::min(m_connectTimeout, m_deadline);
    m_timer.start(int(std::max(due - elapsed, std::chrono::milliseconds(0)).count()), this);
}

void BoundedReply::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_timer.stop();
    // Armed for the connection, the timer may find the request sent since (the deadline is still
    // to come), or fire a little early, as coarse timers do: it is armed again for what is left.
    const std::chrono::milliseconds elapsed(m_started.elapsed());
    if (elapsed >= m_deadline || (!m_requestSent && elapsed >= m_connectTimeout))
        giveUp();
    else
        armTimer();
}

bool BoundedReply::cutShort() const
{
    // A compressed body is declared at its compressed length and arrives inflated.
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return declared.isValid() && !m_reply->hasRawHeader("Content-Encoding") && m_received < declared.toLongLong();
}

QByteArray BoundedReply::takeBody()
{
    collect();
    return std::exchange(m_body, {});
}

void BoundedReply::checkDeclaredLength()
{
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!declared.isValid())
        return;
    const qint64 length = declared.toLongLong();
    if (length > m_maxBytes)
        refuseForSize();
    // A body of a declared length is kept in one buffer of that size, not grown as it arrives. A
    // compressed body arrives longer than declared and grows as usual.
    else if (!m_sink && length > m_body.capacity() && !m_reply->hasRawHeader("Content-Encoding"))
        m_body.reserve(length);
}

void BoundedReply::collect()
{
    if (!m_reply->isOpen())
        return; // aborted
    if (m_tooLarge) {
        m_reply->skip(m_reply->bytesAvailable()); // until the abort takes effect
        return;
    }
    // One byte beyond the cap is enough to know the body is over it. Read no more than arrived:
    // read(n) sets aside n bytes first, and the cap is megabytes.
    const qint64 wanted = std::min(m_reply->bytesAvailable(), m_maxBytes - m_received + 1);
    if (wanted <= 0)
        return;
    if (m_sink) {
        const QByteArray piece = m_reply->read(wanted);
        m_received += piece.size();
        if (m_received > m_maxBytes)
            refuseForSize();
        else if (!piece.isEmpty())
            m_sink(piece);
        return;
    }
    // Read straight into the body, with no piece copied on the way.
    const qsizetype kept = m_body.size();
    m_body.resize(kept + wanted);
    const qint64 read = std::max<qint64>(m_reply->read(m_body.data() + kept, wanted), 0);
    m_body.resize(kept + read);
    m_received += read;
    if (m_received > m_maxBytes)
        refuseForSize();
}

void BoundedReply::refuseForSize()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body = {};
    giveUp();
}

void BoundedReply::giveUp()
{
    // Queued: the coroutine that waits for the reply resumes as soon as it finishes, and must not
    // do so inside a signal handled by this object, which its end destroys.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace lirafon
