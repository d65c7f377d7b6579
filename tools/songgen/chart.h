#pragma once
#include <string>
#include <vector>

#include "score.h"

namespace songgen {

enum class Difficulty { Easy, Normal, Hard };

// The letter of a chart file: "E", "N" or "H".
const char* Letter(Difficulty d);

struct ChartEvent {
  double ms = 0;         // chart time
  std::string pressKey;  // light, Inslight, heavy, SPheavy, tag01..tag04, startHigh, endHigh
};

// Tiles reach the perfect point of the judgement line a little after their chart time, so the
// chart leads the audio by this much.
constexpr double kChartLeadMs = 150;

// Builds a chart that follows the melody: one tap per melody note that keeps the difficulty's
// shortest gap, holds on long notes, pairs on strong downbeats, the high section's bounds, and on
// the hard chart double holds, taps inserted into holds and left-hand fills.
std::vector<ChartEvent> MakeChart(const Score& score, Difficulty d);

// The chart as the game reads it: a JSON array of {"time": ms, "pressKey": kind}.
std::string ChartJson(const std::vector<ChartEvent>& events);

// Shortest gap between a tap and the next tile, the way the play derives its scroll speed.
double ShortestGapMs(const std::vector<ChartEvent>& events);

}  // namespace songgen
