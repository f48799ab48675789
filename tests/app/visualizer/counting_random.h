// The visualizer's seeded draws, counted.
#pragma once

#include "visualizer/viz_signal.h"

#include <memory>

namespace lirafon::test {

// Wraps seededVizRandom so that each draw also raises a counter, shared by copies of the struct
// and the functions made.
struct CountingRandom {
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    VizRandom make(quint32 seed) const
    {
        return [inner = seededVizRandom(seed), draws = draws] {
            ++*draws;
            return inner();
        };
    }
};

} // namespace lirafon::test
