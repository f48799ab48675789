// The functions of libmpv that its client calls, resolved at run time: the program does not link
// libmpv, so that it is opened only when something is first played.
#pragma once

#include <mpv/client.h>

namespace lirafon {

struct MpvApi {
    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_command_node_async) commandNodeAsync;
    decltype(&mpv_abort_async_command) abortAsyncCommand;
    decltype(&mpv_set_property_async) setPropertyAsync;
    decltype(&mpv_get_property_async) getPropertyAsync;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_error_string) errorString;

    // Resolved once; null when libmpv cannot be opened or lacks one of these functions.
    static const MpvApi* get();
};

} // namespace lirafon
