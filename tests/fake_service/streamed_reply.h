// A success envelope written to the connection a piece at a time: a reply far larger than any
// client should accept, or one that trickles in.
#pragma once

#include <QHttpServerResponder>
#include <QtGlobal>

class QTcpSocket;

namespace fake {

struct StreamPlan {
    qint64 bytes = 0;         // the whole body, at least the envelope around an empty text
    bool declared = true;     // with Content-Length; without it the body ends when the connection closes
    qint64 chunk = 64 * 1024; // bytes per write
    int intervalMs = 0;       // pause between writes
};

// Writes {"ok":true,"data":"xxx…"} of plan.bytes bytes; stops when the client goes away.
void streamEnvelope(QHttpServerResponder&& responder, QTcpSocket* socket, const StreamPlan& plan);

} // namespace fake
