// How long a request to the REST service may take and how large its reply may grow.
#pragma once

#include <QtGlobal>

#include <chrono>

namespace lirafon {

struct ApiLimits {
    std::chrono::milliseconds connect{20'000};
    // Silence allowed while sending and while receiving.
    std::chrono::milliseconds transfer{30'000};
    // The whole request, from the start to the last byte of the reply: a server that keeps
    // sending a byte now and then never falls silent long enough for the transfer time-out.
    std::chrono::milliseconds deadline{60'000};
    // The same for the avatar upload, whose picture may take a while to send on a slow line.
    std::chrono::milliseconds uploadDeadline{180'000};
    // Far beyond any reply of the service; a larger one is not its envelope and would only fill memory.
    qint64 maxReplyBytes = 16 * 1024 * 1024;
};

} // namespace lirafon
