// Sending a request that must reach the service at most once.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

namespace lirafon {

// Qt's HTTP layer sends a request again by itself when the connection closes before the reply
// arrives, even a POST on a connection of its own. It cannot do so with a body that it cannot
// rewind, and then fails the reply instead; this sends the request with such a body.
QNetworkReply* sendOnce(QNetworkAccessManager& network, QNetworkRequest request, const QByteArray& method,
                        const QByteArray& body);

} // namespace lirafon
