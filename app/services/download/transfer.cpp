#include "transfer.h"

#include "core/storage/private_files.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>

namespace lirafon {

namespace {

// Held in memory at most while the file takes the bytes. The network thread hands the bytes over
// in pieces of at most this size and waits for each to be taken: a smaller piece makes the
// transfer wait on more of those hand-overs (at 256 KB an 8 MB file took about a tenth longer).
constexpr qint64 kReadBuffer = 1024 * 1024;
// Each progress update becomes a write of the row: over a fast connection one per read would
// keep the database busy with writes no one sees.
constexpr qint64 kProgressEveryMs = 100;

// "bytes 100-199/1000": the first byte and the whole length.
std::optional<std::pair<qint64, qint64>> contentRange(const QByteArray& header)
{
    if (!header.startsWith("bytes "))
        return std::nullopt;
    const qsizetype dash = header.indexOf('-');
    const qsizetype slash = header.indexOf('/');
    if (dash < 0 || slash < dash)
        return std::nullopt;
    bool firstOk = false;
    bool totalOk = false;
    const qint64 first = header.mid(6, dash - 6).trimmed().toLongLong(&firstOk);
    const qint64 total = header.mid(slash + 1).trimmed().toLongLong(&totalOk);
    if (!firstOk)
        return std::nullopt;
    return std::pair(first, totalOk ? total : qint64(-1));
}

// "bytes */1000": the whole length, in a refusal of a range.
std::optional<qint64> unsatisfiedRange(const QByteArray& header)
{
    if (!header.startsWith("bytes */"))
        return std::nullopt;
    bool ok = false;
    const qint64 total = header.mid(8).trimmed().toLongLong(&ok);
    return ok ? std::optional(total) : std::nullopt;
}

// The server gave no answer or stopped sending: what a try finds while the service or the way to
// it is down.
bool outOfReach(QNetworkReply::NetworkError error, bool answered)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return true;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
        return !answered;
    default:
        return false;
    }
}

bool retryableStatus(int status)
{
    return status == 408 || status == 429 || status >= 500;
}

// Replaces a file of that name, as a move within one folder does.
bool replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

} // namespace

Transfer::Transfer(QNetworkAccessManager& network, DownloadTask task, QString validator,
                   std::chrono::milliseconds stallTimeout, QObject* parent)
    : QObject(parent), m_network(network), m_task(std::move(task)), m_validator(std::move(validator))
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(stallTimeout);
    connect(&m_stall, &QTimer::timeout, this, &Transfer::onStalled);
}

Transfer::~Transfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Transfer::start()
{
    if (!makePrivateFolder(m_task.directory)) {
        end(Outcome::failed, QStringLiteral("cannot create the folder %1").arg(m_task.directory));
        return;
    }
    m_part.setFileName(m_task.partPath());
    m_have = QFileInfo(m_task.partPath()).size();
    QNetworkRequest request{QUrl(m_task.url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The bytes already here count only with the validator they came with.
    if (m_have > 0 && !m_validator.isEmpty()) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_have) + '-');
        request.setRawHeader("If-Range", m_validator.toUtf8());
    }
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(kReadBuffer);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Transfer::onHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &Transfer::onReadable);
    connect(m_reply, &QNetworkReply::finished, this, &Transfer::onFinished);
    m_stall.start();
}

void Transfer::abort()
{
    if (m_reply) {
        // Its own end would be told as a failure.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    end(Outcome::aborted, {});
}

void Transfer::onStalled()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    end(Outcome::unreachable, QStringLiteral("nothing came for %1 ms").arg(m_stall.interval()));
}

void Transfer::onHeaders()
{
    if (!m_reply)
        return;
    m_stall.start();
    if (m_headersTaken)
        return;
    const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid())
        return;
    const int status = statusAttribute.toInt();
    // A redirection is followed: its own headers are not the file's.
    if (status >= 300 && status < 400)
        return;
    m_headersTaken = true;
    if (status == 404) {
        m_refusal = Outcome::notFound;
        m_refusalText = QStringLiteral("the server has no such file (404)");
    } else if (status == 416 && m_have > 0 && unsatisfiedRange(m_reply->rawHeader("Content-Range")) == m_have) {
        // Stopped after the last byte but before the file took its name: the part is the whole
        // file, and nothing is fetched again.
        m_partWhole = true;
        m_expected = m_have;
        m_reply->abort();
        return;
    } else if (status == 416) {
        // The part file does not fit the file on the server: start over with the next try.
        QFile::remove(m_task.partPath());
        m_refusal = Outcome::retryable;
        m_refusalText = QStringLiteral("the range was refused (416)");
    } else if (status >= 400) {
        m_refusal = retryableStatus(status) ? Outcome::retryable : Outcome::failed;
        m_refusalText = QStringLiteral("the server answered %1").arg(status);
    }
    if (m_refusal) {
        m_reply->abort();
        return;
    }

    bool resumed = false;
    if (status == 206) {
        const auto range = contentRange(m_reply->rawHeader("Content-Range"));
        if (!range || range->first != m_have) {
            QFile::remove(m_task.partPath());
            m_refusal = Outcome::retryable;
            m_refusalText = QStringLiteral("the server sent another part than asked");
            m_reply->abort();
            return;
        }
        resumed = true;
        m_expected = range->second;
    } else {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_expected = length.isValid() ? length.toLongLong() : -1;
    }
    // The old bytes go before the new validator is kept, so that a stop in between never pairs the
    // old bytes with the new validator.
    // What is being fetched is the listener's own: no one else may read it, even half done.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!m_part.open(resumed ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly)) {
        m_refusal = Outcome::failed;
        m_refusalText = QStringLiteral("cannot write %1: %2").arg(m_part.fileName(), m_part.errorString());
        m_reply->abort();
        return;
    }
    if (!resumed)
        m_have = 0;
    QByteArray validator = m_reply->rawHeader("ETag");
    if (validator.isEmpty())
        validator = m_reply->rawHeader("Last-Modified");
    m_validator = QString::fromUtf8(validator);
    emit validatorReceived(m_validator);
    reportProgress();
}

void Transfer::onReadable()
{
    if (!m_reply)
        return;
    // Also where the headers were taken before: each arrival restarts the stall timeout.
    onHeaders();
    if (!m_part.isOpen() || m_refusal)
        return;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray bytes = m_reply->read(kReadBuffer);
        if (m_part.write(bytes) != bytes.size()) {
            refuseWrite();
            return;
        }
        m_have += bytes.size();
    }
    reportProgress();
}

void Transfer::onFinished()
{
    if (m_ended || !m_reply)
        return;
    onHeaders();
    if (m_partWhole) {
        finishFile();
        return;
    }
    if (m_refusal) {
        end(*m_refusal, m_refusalText);
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        end(outOfReach(m_reply->error(), m_headersTaken) ? Outcome::unreachable : Outcome::retryable, m_reply->errorString());
        return;
    }
    onReadable();
    if (m_refusal) {
        end(*m_refusal, m_refusalText);
        return;
    }
    if (!m_part.isOpen()) {
        end(Outcome::retryable, QStringLiteral("no part file for %1").arg(m_task.filePath()));
        return;
    }
    if (!m_part.flush()) {
        refuseWrite();
        end(*m_refusal, m_refusalText);
        return;
    }
    m_part.close();
    if (m_expected >= 0 && m_have != m_expected) {
        end(Outcome::retryable, QStringLiteral("the file ended after %1 of %2 bytes").arg(m_have).arg(m_expected));
        return;
    }
    finishFile();
}

void Transfer::finishFile()
{
    if (!replaceFile(m_task.partPath(), m_task.filePath())) {
        end(Outcome::failed, QStringLiteral("cannot name the file %1").arg(m_task.filePath()));
        return;
    }
    m_expected = m_have;
    end(Outcome::complete, {});
}

void Transfer::refuseWrite()
{
    const QString detail = QStringLiteral("cannot write %1: %2").arg(m_part.fileName(), m_part.errorString());
    // What failed to go in was at most one read's worth: less room than that is a full disk.
    const QStorageInfo disk(m_task.directory);
    m_refusal = Outcome::failed;
    m_refusalText = disk.isValid() && disk.bytesAvailable() < kReadBuffer ? noSpaceError(detail) : detail;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void Transfer::end(Outcome outcome, const QString& error)
{
    if (m_ended)
        return;
    m_ended = true;
    m_stall.stop();
    if (m_part.isOpen()) {
        m_part.flush();
        m_part.close();
    }
    if (outcome != Outcome::aborted)
        reportProgress(true);
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
        m_reply.clear();
    }
    emit finished(outcome, error);
}

void Transfer::reportProgress(bool last)
{
    if (m_expected <= 0)
        return;
    const int percent = int(std::min<qint64>(100, m_have * 100 / m_expected));
    if (percent == m_reportedPercent)
        return;
    if (!last && m_sinceReport.isValid() && !m_sinceReport.hasExpired(kProgressEveryMs))
        return;
    m_reportedPercent = percent;
    m_sinceReport.start();
    emit progressed(std::min(1.0, double(m_have) / double(m_expected)), m_expected);
}

} // namespace lirafon
