/*
 * Looks up the render functions by symbol name and shares one table of typed pointers among
 * callers.
 */
#include "mpv_render_api.h"

#include <lirafon/media_library.h>

namespace lirafon {

namespace {

template<class Function>
bool resolveRender(Function& function, const char* symbol)
{
    function = reinterpret_cast<Function>(media_library::resolve(symbol));
    return function != nullptr;
}

} // namespace

const MpvRenderApi* MpvRenderApi::get()
{
    // Initialised once even when threads arrive together, and a failure is kept, not retried. The
    // && chain stops at the first missing symbol, so an incomplete table yields null.
    static const MpvRenderApi* const api = []() -> const MpvRenderApi* {
        static MpvRenderApi functions;
        const bool complete = resolveRender(functions.create, "mpv_render_context_create")
                           && resolveRender(functions.free, "mpv_render_context_free")
                           && resolveRender(functions.render, "mpv_render_context_render")
                           && resolveRender(functions.setUpdateCallback, "mpv_render_context_set_update_callback");
        return complete ? &functions : nullptr;
    }();
    return api;
}

} // namespace lirafon
