// One HTTP transfer of a task into its part file, read through a bounded buffer. A part file
// with a validator resumes with Range and If-Range; an answer of the whole file (200) starts it
// over. Once the declared length is written and flushed, the part file takes the task's file name.
// Lives on the downloader's thread.
#pragma once

#include "download_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace lirafon {

class Transfer : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        complete,    // the file is in place
        notFound,    // the server has no such file
        failed,      // refused for good (a client error, a file that cannot be written)
        retryable,   // the connection or the server failed: another try may succeed
        unreachable, // no answer came, or the bytes stopped coming: the server is out of reach
        aborted,     // stopped by abort(); the part file stays
    };

    // `validator` belongs to the bytes already in the part file; a connection that brings nothing
    // for `stallTimeout` is given up as out of reach.
    Transfer(QNetworkAccessManager& network, DownloadTask task, QString validator, std::chrono::milliseconds stallTimeout,
             QObject* parent = nullptr);
    ~Transfer() override;

    void start();
    // Stops without finishing; the part file keeps what arrived.
    void abort();

signals:
    // The server's validator of the bytes that follow, before any of them is written.
    void validatorReceived(const QString& validator);
    // Fraction done (0..1) and the file's whole length (-1 when unknown): in steps of a hundredth,
    // at most one every tenth of a second while the bytes come, and the last fraction as the
    // transfer ends.
    void progressed(double progress, qint64 expectedSize);
    void finished(Transfer::Outcome outcome, const QString& error);

private:
    void onHeaders();
    void onReadable();
    void onFinished();
    // Nothing came for the stall timeout: the connection is given up, whatever the network
    // layer makes of it.
    void onStalled();
    void end(Outcome outcome, const QString& error);
    // The part file is whole: it takes the task's file name.
    void finishFile();
    // The part file took no more bytes: failed for good, and told as a full disk when it is one.
    void refuseWrite();
    // `last`: the transfer ends, and its fraction is told whenever it was.
    void reportProgress(bool last = false);

    QNetworkAccessManager& m_network;
    DownloadTask m_task;
    QString m_validator;
    QPointer<QNetworkReply> m_reply;
    QTimer m_stall;
    QFile m_part;
    qint64 m_expected = -1;   // the whole file's length
    qint64 m_have = 0;        // bytes in the part file
    int m_reportedPercent = -1;
    QElapsedTimer m_sinceReport;
    bool m_headersTaken = false;
    bool m_ended = false;
    bool m_partWhole = false;  // the server has no byte past the part file's
    std::optional<Outcome> m_refusal; // an answer turned down on its headers
    QString m_refusalText;
};

} // namespace lirafon
