// The functions of libmpv's render API that the video view calls, resolved at run time like the
// client functions of the audio player.
#pragma once

#include <mpv/render.h>
#include <mpv/render_gl.h>

namespace lirafon {

struct MpvRenderApi {
    decltype(&mpv_render_context_create) create;
    decltype(&mpv_render_context_free) free;
    decltype(&mpv_render_context_render) render;
    decltype(&mpv_render_context_set_update_callback) setUpdateCallback;

    // Resolved once; null when libmpv cannot be opened or lacks one of these functions.
    static const MpvRenderApi* get();
};

} // namespace lirafon
