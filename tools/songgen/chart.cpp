/*
 * Turns a score's melody into timed tile events and measures the result. MakeChart hands the hard
 * difficulty to MakeHardChart; for the others it walks the melody once, dropping notes that come
 * too soon and choosing a hold, pair or single tap for the rest. SortEvents then orders the
 * events, and times are rounded last. Measure and ShortestGapMs read a finished chart and rely on
 * its events being in time order.
 */
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace songgen {
namespace {

struct Rules {
  double minGapMs;    // shortest gap between two tile starts
  double holdMinMs;   // a note at least this long becomes a hold
  int pairEveryBars;  // downbeats of every n-th bar are pairs
  bool special;       // pairs in the high section use the special colour
};

// The shortest gaps grow with slow beats so that easy charts stay sparse on slow songs too.
Rules RulesFor(Difficulty d, double beatMs) {
  // With a 500 ms beat the gap is 750 ms here and 375 ms for the normal chart; the fixed minimum
  // takes over on fast songs.
  if (d == Difficulty::Easy) return {std::max(600.0, 1.5 * beatMs), 1150, 8, false};
  return {std::max(340.0, 0.75 * beatMs), 950, 2, true};
}

// Where one high section ends as another starts, the end sorts first.
int TieOrder(const std::string& k) {
  if (k == "endHigh") return 0;
  if (k == "startHigh") return 1;
  return 2;
}

}  // namespace

const char* Letter(Difficulty d) {
  switch (d) {
    case Difficulty::Easy:
      return "E";
    case Difficulty::Normal:
      return "N";
    case Difficulty::Hard:
      break;
  }
  return "H";
}

// Inslight is left out on purpose: inserted taps must not set the scroll's pace.
bool IsTap(const std::string& k) { return k == "light" || k == "heavy" || k == "SPheavy"; }

bool StartsTiles(const std::string& k) { return IsTap(k) || k == "Inslight" || k == "tag01" || k == "tag03"; }

std::vector<ChartEvent> MakeChart(const Score& score, Difficulty d, const Scroll& scroll) {
  if (d == Difficulty::Hard) return MakeHardChart(score, scroll);
  const Rules rules = RulesFor(d, score.secondsPerBeat * 1000.0);
  const int bpb = score.def->beatsPerBar;
  auto ms = [&](double beat) { return score.Seconds(beat) * 1000.0 - kChartLeadMs; };
  const double highFrom = score.def->highFromBar * bpb, highTo = score.def->highToBar * bpb;
  auto inHigh = [&](double beat) { return beat >= highFrom - 1e-6 && beat < highTo - 1e-6; };

  std::vector<ChartEvent> events;
  // Minus infinity lets the first note pass the gap check.
  double last = -std::numeric_limits<double>::infinity();
  int pairsInHigh = 0;
  for (const Note& n : score.melody) {
    const double t = ms(n.beat);
    if (t - last < rules.minGapMs - 1e-6) continue;
    const double durMs = n.length * score.secondsPerBeat * 1000.0;
    const bool downbeat = std::fmod(n.beat, bpb) < 1e-6;
    const int bar = static_cast<int>(n.beat / bpb + 1e-6);
    if (durMs >= rules.holdMinMs) {
      events.push_back({t, "tag01"});
      // The hold is released before the note ends: a 1000 ms note ends its tile after 800 ms.
      events.push_back({t + durMs - std::max(120.0, 0.2 * durMs), "tag02"});
      // Set back by the gap so that a note starting right as this one ends still passes the check.
      last = t + durMs - rules.minGapMs;
      continue;
    }
    if (downbeat && bar % rules.pairEveryBars == 0) {
      // The counter moves only for pairs inside the high section, because && stops early; the
      // first, third and so on become special.
      bool sp = rules.special && inHigh(n.beat) && (pairsInHigh++ % 2 == 0);
      events.push_back({t, sp ? "SPheavy" : "heavy"});
    } else {
      events.push_back({t, "light"});
    }
    last = t;
  }
  if (score.def->highToBar > score.def->highFromBar) {
    events.push_back({ms(highFrom), "startHigh"});
    events.push_back({ms(std::min(highTo, score.totalBeats)), "endHigh"});
  }
  SortEvents(events);
  // Rounding keeps the sorted order. The lead can push an opening note below zero, so it is
  // clamped to 0.
  for (ChartEvent& e : events) e.ms = std::max(0.0, std::round(e.ms));
  return events;
}

void SortEvents(std::vector<ChartEvent>& events) {
  // Stable, so events that tie keep the order they were pushed in.
  std::stable_sort(events.begin(), events.end(), [](const ChartEvent& a, const ChartEvent& b) {
    if (std::fabs(a.ms - b.ms) > 1e-6) return a.ms < b.ms;
    return TieOrder(a.pressKey) < TieOrder(b.pressKey);
  });
}

std::string ChartJson(const std::vector<ChartEvent>& events) {
  nlohmann::json arr = nlohmann::json::array();
  for (const ChartEvent& e : events) arr.push_back({{"time", e.ms}, {"pressKey", e.pressKey}});
  return arr.dump();
}

double ShortestGapMs(const std::vector<ChartEvent>& events) {
  // Also the result when no tap has a following tile.
  double best = 100000;
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    if (!IsTap(events[i].pressKey)) continue;
    size_t j = i + 1;
    while (j < events.size() && (events[j].pressKey == "startHigh" || events[j].pressKey == "endHigh" ||
                                 events[j].pressKey == "tag02" || events[j].pressKey == "Inslight"))
      ++j;
    if (j < events.size()) {
      double dt = events[j].ms - events[i].ms;
      // Gaps of 1 ms or less count as simultaneous. For light at 0, Inslight at 100 and light at
      // 300, the gap is 300.
      if (dt > 1 && dt < best) best = dt;
    }
  }
  return best;
}

Density Measure(const std::vector<ChartEvent>& events, double songSeconds) {
  Density d;
  std::vector<double> starts;
  for (const ChartEvent& e : events) {
    if (!StartsTiles(e.pressKey)) continue;
    starts.push_back(e.ms);
    d.tiles += e.pressKey == "heavy" || e.pressKey == "SPheavy" || e.pressKey == "tag03" ? 2 : 1;
  }
  d.starts = static_cast<int>(starts.size());
  d.perSecond = songSeconds > 0 ? d.starts / songSeconds : 0;
  d.shortestGapMs = starts.size() > 1 ? 1e9 : 0;
  // Sliding window over ascending starts. Exactly 5000 ms apart is already outside: 0, 4999 and
  // 5000 give 2, not 3.
  for (size_t lo = 0, hi = 0; hi < starts.size(); ++hi) {
    while (starts[hi] - starts[lo] >= 5000) ++lo;
    d.busiest5s = std::max(d.busiest5s, static_cast<int>(hi - lo + 1));
    if (hi > 0) d.shortestGapMs = std::min(d.shortestGapMs, starts[hi] - starts[hi - 1]);
  }
  d.scrollGapMs = ShortestGapMs(events);
  return d;
}

}  // namespace songgen
