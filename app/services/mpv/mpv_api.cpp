/*
 * Fills one table of libmpv function pointers by symbol name and gives it out whole or not at all,
 * so callers need check only the table's pointer.
 */
#include "mpv_api.h"

#include <lirafon/media_library.h>

namespace lirafon {

namespace {

// The cast takes its type from the field, so a symbol name that does not match the field's
// function would still compile.
template<class Function>
bool resolve(Function& function, const char* symbol)
{
    function = reinterpret_cast<Function>(media_library::resolve(symbol));
    return function != nullptr;
}

} // namespace

const MpvApi* MpvApi::get()
{
    // A null result is kept too: after a failed first call, later calls do not try again.
    static const MpvApi* const api = []() -> const MpvApi* {
        static MpvApi functions;
        // The chain stops at the first missing symbol, leaving the later fields null.
        const bool complete = resolve(functions.create, "mpv_create") && resolve(functions.initialize, "mpv_initialize")
                           && resolve(functions.terminateDestroy, "mpv_terminate_destroy")
                           && resolve(functions.setOptionString, "mpv_set_option_string")
                           && resolve(functions.commandNodeAsync, "mpv_command_node_async")
                           && resolve(functions.abortAsyncCommand, "mpv_abort_async_command")
                           && resolve(functions.setPropertyAsync, "mpv_set_property_async")
                           && resolve(functions.getPropertyAsync, "mpv_get_property_async")
                           && resolve(functions.observeProperty, "mpv_observe_property")
                           && resolve(functions.waitEvent, "mpv_wait_event")
                           && resolve(functions.setWakeupCallback, "mpv_set_wakeup_callback")
                           && resolve(functions.errorString, "mpv_error_string");
        return complete ? &functions : nullptr;
    }();
    return api;
}

} // namespace lirafon
