#pragma once
#include <string>
#include <vector>

#include "chart.h"

namespace songgen {

// Checks that no two tiles of the chart can overlap in one lane, whatever lanes the play's random
// walk picks: every reachable lane state is followed, with the highest tile top per lane of all the
// ways into it. Returns the index of the first event whose tile can land on another (-1: none) and
// says why in `why`.
int FirstLaneClash(const std::vector<ChartEvent>& events, const Scroll& scroll, std::string* why = nullptr);

}  // namespace songgen
