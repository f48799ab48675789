#include "home_state.h"

#include "core/clock.h"
#include "features/search/search_state.h"
