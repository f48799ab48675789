// The composition may use every area.
#include "features/home/home_state.h"
#include "features/search/search_state.h"
