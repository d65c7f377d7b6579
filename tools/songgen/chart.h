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

// The play derives its scroll from the chart: the shortest gap after a tap is one tile height of
// travel, and a chart with inserted taps scrolls 1 + `insertAllowance` times as fast (1 - 2C, C the
// constant table's "110") and shortens its holds by that share of a tile height.
struct Scroll {
  double insertAllowance = 0.8;
};

// Tiles reach the perfect point of the judgement line a little after their chart time, so the
// chart leads the audio by this much.
constexpr double kChartLeadMs = 150;

// Builds a chart that follows the melody: one tap per melody note that keeps the difficulty's
// shortest gap, holds on long notes, pairs on strong downbeats and the high section's bounds. The
// hard chart follows the whole score (MakeHardChart).
std::vector<ChartEvent> MakeChart(const Score& score, Difficulty d, const Scroll& scroll = {});

// The hard chart: the melody, its trills and the left hand's strokes as tiles at least ~0.1 s
// apart; long untrilled notes are holds with the left hand's strokes inserted, long downbeats of
// the high section double holds, downbeats pairs. Taps closer than 0.2 s to the previous tap are
// inserted taps, so the scroll keeps its pace; no two tiles can share a lane at once (lanes.h).
std::vector<ChartEvent> MakeHardChart(const Score& score, const Scroll& scroll);

// Sort order of events at one time: the high section's bounds before the tiles.
void SortEvents(std::vector<ChartEvent>& events);

// What a player meets in a chart.
struct Density {
  int starts = 0;            // events that start tiles (a pair is one)
  int tiles = 0;             // tiles (a pair is two)
  double perSecond = 0;      // starts a second over the song
  int busiest5s = 0;         // most starts within any 5 s
  double shortestGapMs = 0;  // between two starts
  double scrollGapMs = 0;    // the gap the play scrolls by (ShortestGapMs)
};
Density Measure(const std::vector<ChartEvent>& events, double songSeconds);

// The chart as the game reads it: a JSON array of {"time": ms, "pressKey": kind}.
std::string ChartJson(const std::vector<ChartEvent>& events);

// Shortest gap between a tap and the next tile, the way the play derives its scroll speed.
double ShortestGapMs(const std::vector<ChartEvent>& events);

// Event kinds: taps the scroll is derived from ("light", "heavy", "SPheavy"); events that start tiles.
bool IsTap(const std::string& k);
bool StartsTiles(const std::string& k);

}  // namespace songgen
