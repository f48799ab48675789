#include "mpv_client.h"

#include "mpv_api.h"
#include "mpv_node.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <clocale>
#include <coroutine>
#include <string>

namespace lirafon {

namespace {

std::atomic_int liveMpvHandles = 0;

// libmpv waits for its own threads here, off the thread that drains the events.
QFuture<void> destroyOnWorker(const MpvApi* api, mpv_handle* handle)
{
    return QtConcurrent::run([api, handle] {
        api->terminateDestroy(handle);
        --liveMpvHandles;
    });
}

MpvReply cancelledReply()
{
    return {MpvReply::Outcome::cancelled, QStringLiteral("the libmpv client closed before the reply came"), {}};
}

} // namespace

// A reply that a command's caller waits for.
struct MpvClient::Pending {
    MpvReply reply;
    bool arrived = false;
    std::coroutine_handle<> waiting;

    // Resumes the waiting caller at once, so that it sees the reply in its place among the
    // handle's events.
    void arrive(MpvReply answer)
    {
        reply = std::move(answer);
        arrived = true;
        if (const std::coroutine_handle<> caller = std::exchange(waiting, {}))
            caller.resume();
    }
};

class MpvClient::ReplyAwaiter {
public:
    explicit ReplyAwaiter(std::shared_ptr<Pending> pending) : m_pending(std::move(pending)) {}

    bool await_ready() const noexcept { return m_pending->arrived; }
    void await_suspend(std::coroutine_handle<> caller) noexcept { m_pending->waiting = caller; }
    MpvReply await_resume() { return std::move(m_pending->reply); }

private:
    std::shared_ptr<Pending> m_pending;
};

const MpvOptions& MpvClient::lockedDownOptions()
{
    static const MpvOptions options = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-default-bindings", "no"},
        {"access-references", "no"},
        {"terminal", "no"},
    };
    return options;
}

int MpvClient::liveHandles()
{
    return liveMpvHandles.load();
}

std::unique_ptr<MpvClient> MpvClient::create(const MpvOptions& own, const MpvOptions& extra)
{
    const MpvApi* api = MpvApi::get();
    if (!api)
        throw MpvStartError("libmpv cannot be opened");
    // libmpv refuses to start under a numeric locale that writes decimals with a comma.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* handle = api->create();
    if (!handle)
        throw MpvStartError("libmpv cannot create a handle");
    for (const auto& [name, value] : own + lockedDownOptions() + extra) {
        if (api->setOptionString(handle, name.constData(), value.constData()) < 0) {
            api->terminateDestroy(handle);
            throw MpvStartError("libmpv refuses the option " + name.toStdString());
        }
    }
    if (const int error = api->initialize(handle); error < 0) {
        api->terminateDestroy(handle);
        throw MpvStartError(std::string("libmpv cannot start: ") + api->errorString(error));
    }
    ++liveMpvHandles;
    return std::unique_ptr<MpvClient>(new MpvClient(*api, handle));
}

MpvClient::MpvClient(const MpvApi& api, mpv_handle* handle) : m_api(api), m_handle(handle)
{
    // Called on one of libmpv's threads: it only queues the drain onto this object's thread.
    m_api.setWakeupCallback(
        m_handle,
        [](void* context) {
            auto* self = static_cast<MpvClient*>(context);
            if (!self->m_drainQueued.exchange(true))
                QMetaObject::invokeMethod(self, &MpvClient::drain, Qt::QueuedConnection);
        },
        this);
}

MpvClient::~MpvClient()
{
    if (mpv_handle* handle = release())
        destroyOnWorker(&m_api, handle);
}

mpv_handle* MpvClient::release()
{
    mpv_handle* handle = std::exchange(m_handle, nullptr);
    if (!handle)
        return nullptr;
    // Once this returns, libmpv calls no wake-up with this object any more.
    m_api.setWakeupCallback(handle, nullptr, nullptr);
    const QHash<quint64, std::shared_ptr<Pending>> pending = std::exchange(m_pending, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        // A command that would run on (a subprocess, a slow network read) does not hold up the
        // handle's destruction.
        m_api.abortAsyncCommand(handle, it.key());
        // The callers resume from the event loop, never inside whatever closes this client: its
        // owner may be half destroyed, and a caller that still finds it there would use what has
        // gone. Once the application has gone there is no loop to resume on, and the process is
        // ending: the callers stay suspended.
        const std::shared_ptr<Pending> reply = it.value();
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [reply] { reply->arrive(cancelledReply()); }, Qt::QueuedConnection);
    }
    return handle;
}

QCoro::Task<> MpvClient::close()
{
    mpv_handle* handle = release();
    if (!handle)
        co_return;
    const MpvApi* api = &m_api;
    // The drain that may have called this is over before libmpv frees the event it handles.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await destroyOnWorker(api, handle);
}

QString MpvClient::errorText(int error) const
{
    return QString::fromUtf8(m_api.errorString(error));
}

QCoro::Task<MpvReply> MpvClient::command(std::unique_ptr<MpvNodeMap> arguments)
{
    if (!m_handle)
        co_return cancelledReply();
    const quint64 id = m_nextReply++;
    if (const int sent = m_api.commandNodeAsync(m_handle, id, arguments->node()); sent < 0)
        co_return MpvReply{MpvReply::Outcome::failed, errorText(sent), {}};
    auto pending = std::make_shared<Pending>();
    m_pending.insert(id, pending);
    // The client may be gone when this resumes: nothing of it is touched after the wait.
    co_return co_await ReplyAwaiter(pending);
}

int MpvClient::send(std::unique_ptr<MpvNodeMap> arguments)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    return std::min(0, m_api.commandNodeAsync(m_handle, 0, arguments->node()));
}

void MpvClient::setFlag(const char* name, bool value)
{
    int flag = value ? 1 : 0;
    if (m_handle)
        m_api.setPropertyAsync(m_handle, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvClient::setNumber(const char* name, double value)
{
    if (m_handle)
        m_api.setPropertyAsync(m_handle, 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvClient::setText(const char* name, const char* value)
{
    // libmpv copies the text before the call returns.
    if (m_handle)
        m_api.setPropertyAsync(m_handle, 0, name, MPV_FORMAT_STRING, &value);
}

void MpvClient::observe(quint64 id, const char* name, mpv_format format)
{
    if (m_handle)
        m_api.observeProperty(m_handle, id, name, format);
}

void MpvClient::request(quint64 id, const char* name, mpv_format format)
{
    if (m_handle)
        m_api.getPropertyAsync(m_handle, id, name, format);
}

void MpvClient::drain()
{
    m_drainQueued = false;
    const QPointer<MpvClient> self(this);
    // Whatever handles an event may close this client; the events end there.
    while (self && m_handle) {
        const mpv_event* event = m_api.waitEvent(m_handle, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            return;
        if (event->event_id == MPV_EVENT_COMMAND_REPLY)
            complete(*event);
        else
            emit eventArrived(*event);
    }
}

void MpvClient::complete(const mpv_event& event)
{
    const std::shared_ptr<Pending> pending = m_pending.take(event.reply_userdata);
    if (!pending)
        return;
    MpvReply reply;
    if (event.error < 0) {
        reply.outcome = MpvReply::Outcome::failed;
        reply.error = errorText(event.error);
    } else {
        reply.result = mpvNodeValue(static_cast<const mpv_event_command*>(event.data)->result);
    }
    pending->arrive(std::move(reply));
}

} // namespace lirafon
