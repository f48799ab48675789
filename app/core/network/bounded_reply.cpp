#include "bounded_reply.h"

#include <QNetworkReply>

#include <algorithm>
#include <utility>

namespace lirafon {

BoundedReply::BoundedReply(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
                           std::chrono::milliseconds deadline, qint64 maxBytes, Sink sink)
    : m_reply(reply), m_maxBytes(maxBytes), m_sink(std::move(sink))
{
    // The transfer time-out of the request covers silence once connected; these cover getting
    // connected and the request as a whole.
    for (QTimer* timer : {&m_connectTimer, &m_deadline}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &BoundedReply::giveUp);
    }
    connect(reply, &QNetworkReply::requestSent, &m_connectTimer, &QTimer::stop);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::collect);
    connect(reply, &QNetworkReply::finished, this, [this] {
        collect();
        m_connectTimer.stop();
        m_deadline.stop();
    });
    m_connectTimer.start(connectTimeout);
    m_deadline.start(deadline);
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
    if (declared.isValid() && declared.toLongLong() > m_maxBytes)
        refuseForSize();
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
    const QByteArray piece = m_reply->read(std::min(m_reply->bytesAvailable(), m_maxBytes - m_received + 1));
    if (piece.isEmpty())
        return;
    m_received += piece.size();
    if (m_received > m_maxBytes)
        refuseForSize();
    else if (m_sink)
        m_sink(piece);
    else
        m_body += piece;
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
