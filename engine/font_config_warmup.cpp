/*
 * Runs FcInit on a background thread, which the destructor waits for.
 */
#include "font_config_warmup.h"

#if defined(LIRAFON_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace lirafon {

FontConfigWarmUp::FontConfigWarmUp()
{
#if defined(LIRAFON_HAS_FONTCONFIG)
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    // Built without fontconfig, no thread exists, and join would throw.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace lirafon
