// Media answered from its source a piece at a time, never read whole into memory: a file of the
// media folders or a tone made on request. Range requests get their part (206), an If-Range whose
// validator is not the current one gets the whole file again (200), and test controls pace the
// writes, break an answer off at a byte of the file, and count the answers open at once.
#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QIODevice>
#include <QList>

#include <memory>
#include <optional>

class QTcpSocket;

namespace fake {

// How fast media goes out: `chunk` bytes every `intervalMs`; unpaced (chunk 0), as fast as the
// connection takes it.
struct MediaPace {
    qint64 chunk = 0;
    int intervalMs = 0;
};

// The media answers being written now, and the most there were at once since the last reset.
struct OpenMediaReplies {
    int open = 0;
    int peak = 0;
};

struct MediaAnswer {
    int status = 200;
    QByteArray contentType;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::unique_ptr<QIODevice> source; // open, positioned anywhere
    qint64 from = 0;                   // the first byte of the source sent
    qint64 length = 0;                 // the bytes promised
    std::optional<qint64> cutAt;       // the byte of the source at which the answer breaks off
    bool stallsAtCut = false;          // there, it stops sending and keeps the connection open
};

// The part of a source of `size` bytes that a Range header asks for, and the answer's status and
// headers; none when the range cannot be served (416). `validator` is the source's ETag; an
// If-Range naming another one, or `ignoreRange`, gets the whole source.
struct MediaRange {
    int status = 200;
    qint64 from = 0;
    qint64 length = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
};
std::optional<MediaRange> mediaRange(qint64 size, const QByteArray& range, const QByteArray& ifRange,
                                     const QByteArray& validator, bool ignoreRange);

// Writes the answer to the connection, paced, counting itself among the open answers until it
// has written its last byte or the client has gone. Answers the object that writes it, which goes
// with the connection.
QObject* streamMedia(QHttpServerResponder&& responder, QTcpSocket* socket, MediaAnswer answer, MediaPace pace,
                     std::shared_ptr<OpenMediaReplies> replies);

} // namespace fake
