// Where a platform that can read incoming SMS messages would hand their texts to the code screen.
// This desktop cannot: start() answers false and `messages` never carries a text, but the code
// screen listens to it as it would to a real source.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace lirafon {

class SmsRetriever : public QObject {
    Q_OBJECT

public:
    // Asks the platform to watch for the next message; answers whether it will.
    static QCoro::Task<bool> start();
    // The broadcast of message texts.
    static SmsRetriever& instance();

signals:
    void messages(const QString& text);

private:
    SmsRetriever() = default;
};

} // namespace lirafon
