// One libmpv handle, as every player of the client uses it: started with the locked-down options,
// its events drained on the thread that made it, commands sent as maps of named arguments with
// their replies awaited, properties observed. libmpv works on threads of its own; its wake-up call
// only queues a drain of the handle's events onto this object's thread.
//
// Every awaited reply completes: with the command's result, its failure, or a cancellation when
// the client closes first, so that nothing waits on a handle that has gone (after the application
// itself has gone, at exit, there is no loop to resume them on). Closing destroys the
// handle on a worker thread, since libmpv waits there for its own threads, which a stream that
// does not answer may hold up for a while.
#pragma once

#include "mpv_options.h"

#include <mpv/client.h>

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace lirafon {

struct MpvApi;
class MpvNodeMap;

// libmpv cannot be opened, or refuses to start with the options it was given.
class MpvStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The answer to one command.
struct MpvReply {
    enum class Outcome { done, failed, cancelled };

    Outcome outcome = Outcome::done;
    QString error; // libmpv's words for a failure, or why it was cancelled
    // The command's result, shaped as that command gives it (a map for loadfile, a text for
    // expand-text), so it stays open.
    QVariant result;

    bool ok() const { return outcome == Outcome::done; }
};

class MpvClient final : public QObject {
    Q_OBJECT

public:
    // Opens libmpv (the first time), gives it the C numeric locale it needs and starts a handle
    // with `own` options, then the locked-down ones, then `extra` ("ao" = "null" in tests). Throws
    // MpvStartError.
    static std::unique_ptr<MpvClient> create(const MpvOptions& own, const MpvOptions& extra = {});
    // Closes without waiting for the handle to go.
    ~MpvClient() override;

    // What every handle takes: no user configuration, scripts, site helpers, on-screen extras,
    // key bindings or files that a source refers to, and no terminal.
    static const MpvOptions& lockedDownOptions();
    // Handles made in this process and not yet destroyed.
    static int liveHandles();

    // libmpv's words for one of its error codes.
    QString errorText(int error) const;
    // The handle, for libmpv's render API; null once closed.
    mpv_handle* handle() const { return m_handle; }

    // Sends a command and completes with its reply. Never throws.
    QCoro::Task<MpvReply> command(std::unique_ptr<MpvNodeMap> arguments);
    // Sends a command whose reply nobody waits for; gives libmpv's error code when it refuses
    // the command at once, 0 otherwise.
    int send(std::unique_ptr<MpvNodeMap> arguments);
    void setFlag(const char* name, bool value);
    void setNumber(const char* name, double value);
    void setText(const char* name, const char* value);
    // Every change of the property then arrives as an event with `id` as its reply_userdata.
    void observe(quint64 id, const char* name, mpv_format format);
    // The property's value arrives once, as an event with `id` as its reply_userdata.
    void request(quint64 id, const char* name, mpv_format format);

    // Cancels the pending replies, stops the events and destroys the handle on a worker thread;
    // completes once it is gone. An event being handled when it is called stays valid until that
    // handling is over.
    QCoro::Task<> close();

signals:
    // Every event of the handle but the replies to command(), in libmpv's order. The event is
    // valid during the call only.
    void eventArrived(const mpv_event& event);

private:
    struct Pending;
    class ReplyAwaiter;

    MpvClient(const MpvApi& api, mpv_handle* handle);

    void drain();
    void complete(const mpv_event& event);
    // Stops the events and cancels the pending replies; gives the handle to destroy, null when
    // that has been done already.
    mpv_handle* release();

    const MpvApi& m_api;
    mpv_handle* m_handle;
    std::atomic_bool m_drainQueued = false;
    quint64 m_nextReply = 1; // 0 marks the commands whose reply nobody waits for
    QHash<quint64, std::shared_ptr<Pending>> m_pending;
};

} // namespace lirafon
