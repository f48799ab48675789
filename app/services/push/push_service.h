// Where the links of tapped system notifications would come from. This desktop client shows no
// system notification and registers for no remote push, so no link ever arrives: `taps` is a
// channel nothing writes to, and no notification launched the program.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace lirafon {

class PushService : public QObject {
    Q_OBJECT

public:
    // The link of the notification that launched the program, handed out once: always none here.
    QCoro::Task<std::optional<QString>> takeLaunchLink();
    // Closes the channel: nobody hears `taps` any more.
    void dispose();

signals:
    // The link of a tapped notification, for the deep-link listener.
    void taps(const QString& link);
};

} // namespace lirafon
