// Starts a pool's focus without waiting for it; the flag turns true once that focus has ended.
#pragma once

#include "core/utils/uncaught_errors.h"
#include "services/video/reel_player_pool.h"

#include <memory>

namespace lirafon::test {

inline std::shared_ptr<bool> focusInBackground(std::shared_ptr<ReelPlayerPool> pool, int page, QStringList feed)
{
    auto done = std::make_shared<bool>(false);
    const auto focusing = [](std::shared_ptr<ReelPlayerPool> pool, int page, QStringList feed, std::shared_ptr<bool> done) -> QCoro::Task<> {
        // Awaited as a named task: GCC 12 destroys a by-value argument twice across the wait.
        QCoro::Task<> focus = pool->focus(page, std::move(feed));
        co_await std::move(focus);
        *done = true;
    };
    detach(focusing(std::move(pool), page, std::move(feed), done));
    return done;
}

} // namespace lirafon::test
