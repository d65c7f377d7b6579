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
  int pairEveryBars;  // downbeats of every n-th bar are pairs (0: none)
  bool pairOnChange;  // downbeats where the chord changes are pairs too
  bool special;       // pairs in the high section use the special colour
  bool doubleHolds;   // long downbeat notes of the high section are double holds
  bool insertedTaps;  // left-hand taps inside holds
  bool fills;         // left-hand taps in the melody's gaps
};

// The shortest gaps grow with slow beats so that easy charts stay sparse on slow songs too.
Rules RulesFor(Difficulty d, double beatMs) {
  switch (d) {
    case Difficulty::Easy:
      return {std::max(600.0, 1.5 * beatMs), 1150, 8, false, false, false, false, false};
    case Difficulty::Normal:
      return {std::max(340.0, 0.75 * beatMs), 950, 2, false, true, false, false, false};
    case Difficulty::Hard:
      break;
  }
  return {200, 820, 1, true, true, true, true, true};
}

int TieOrder(const std::string& k) {
  if (k == "endHigh") return 0;
  if (k == "startHigh") return 1;
  return 2;
}

bool IsTap(const std::string& k) { return k == "light" || k == "heavy" || k == "SPheavy"; }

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

std::vector<ChartEvent> MakeChart(const Score& score, Difficulty d) {
  const Rules rules = RulesFor(d, score.secondsPerBeat * 1000.0);
  const int bpb = score.def->beatsPerBar;
  auto ms = [&](double beat) { return score.Seconds(beat) * 1000.0 - kChartLeadMs; };
  auto chordStartsAt = [&](double beat) {
    for (size_t i = 0; i < score.chords.size(); ++i)
      if (std::fabs(score.chords[i].beat - beat) < 1e-6)
        return i == 0 || score.chords[i - 1].root != score.chords[i].root ||
               score.chords[i - 1].intervals != score.chords[i].intervals;
    return false;
  };
  const double highFrom = score.def->highFromBar * bpb, highTo = score.def->highToBar * bpb;
  auto inHigh = [&](double beat) { return beat >= highFrom - 1e-6 && beat < highTo - 1e-6; };

  std::vector<ChartEvent> events;
  struct Span {
    double from, to;
  };
  std::vector<Span> holds;
  double last = -std::numeric_limits<double>::infinity();
  int pairsInHigh = 0;
  for (size_t i = 0; i < score.melody.size(); ++i) {
    const Note& n = score.melody[i];
    const double t = ms(n.beat);
    if (t - last < rules.minGapMs - 1e-6) continue;
    const double durMs = n.length * score.secondsPerBeat * 1000.0;
    const bool downbeat = std::fmod(n.beat, bpb) < 1e-6;
    const int bar = static_cast<int>(n.beat / bpb + 1e-6);
    if (durMs >= rules.holdMinMs) {
      const double end = t + durMs - std::max(120.0, 0.2 * durMs);
      const bool twin = rules.doubleHolds && downbeat && inHigh(n.beat) && bar % 2 == 0;
      events.push_back({t, twin ? "tag03" : "tag01"});
      if (rules.insertedTaps && !twin) {
        double prev = t;
        for (const Note& a : score.accompaniment) {
          double at = ms(a.beat);
          if (at - prev >= rules.minGapMs * 1.5 && end - at >= rules.minGapMs && at > t) {
            events.push_back({at, "Inslight"});
            prev = at;
          }
        }
      }
      events.push_back({end, twin ? "tag04" : "tag02"});
      holds.push_back({t, end});
      last = t + durMs - rules.minGapMs;
      continue;
    }
    bool pair = downbeat && ((rules.pairEveryBars > 0 && bar % rules.pairEveryBars == 0) ||
                             (rules.pairOnChange && chordStartsAt(n.beat)));
    if (pair) {
      bool sp = rules.special && inHigh(n.beat) && (pairsInHigh++ % 2 == 0);
      events.push_back({t, sp ? "SPheavy" : "heavy"});
    } else {
      events.push_back({t, "light"});
    }
    last = t;
  }

  if (rules.fills) {
    std::vector<double> starts;
    for (const ChartEvent& e : events)
      if (e.pressKey != "tag02" && e.pressKey != "tag04") starts.push_back(e.ms);
    std::sort(starts.begin(), starts.end());
    double lastBeat = -1;
    for (const Note& a : score.accompaniment) {
      if (std::fabs(a.beat - lastBeat) < 1e-6) continue;  // one tap per left-hand onset
      lastBeat = a.beat;
      const double t = ms(a.beat);
      bool inHold = std::any_of(holds.begin(), holds.end(), [&](const Span& s) {
        return t >= s.from - rules.minGapMs && t <= s.to + rules.minGapMs;
      });
      if (inHold) continue;
      auto it = std::lower_bound(starts.begin(), starts.end(), t);
      double gapAfter = it == starts.end() ? 1e9 : *it - t;
      double gapBefore = it == starts.begin() ? 1e9 : t - *(it - 1);
      if (gapAfter >= rules.minGapMs * 1.5 && gapBefore >= rules.minGapMs * 1.5) {
        events.push_back({t, "light"});
        starts.insert(it, t);
      }
    }
  }

  if (score.def->highToBar > score.def->highFromBar) {
    events.push_back({ms(highFrom), "startHigh"});
    events.push_back({ms(std::min(highTo, score.totalBeats)), "endHigh"});
  }
  std::stable_sort(events.begin(), events.end(), [](const ChartEvent& a, const ChartEvent& b) {
    if (std::fabs(a.ms - b.ms) > 1e-6) return a.ms < b.ms;
    return TieOrder(a.pressKey) < TieOrder(b.pressKey);
  });
  for (ChartEvent& e : events) e.ms = std::max(0.0, std::round(e.ms));
  return events;
}

std::string ChartJson(const std::vector<ChartEvent>& events) {
  nlohmann::json arr = nlohmann::json::array();
  for (const ChartEvent& e : events) arr.push_back({{"time", e.ms}, {"pressKey", e.pressKey}});
  return arr.dump();
}

double ShortestGapMs(const std::vector<ChartEvent>& events) {
  double best = 100000;
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    if (!IsTap(events[i].pressKey)) continue;
    size_t j = i + 1;
    while (j < events.size() && (events[j].pressKey == "startHigh" || events[j].pressKey == "endHigh" ||
                                 events[j].pressKey == "tag02" || events[j].pressKey == "Inslight"))
      ++j;
    if (j < events.size()) {
      double dt = events[j].ms - events[i].ms;
      if (dt > 1 && dt < best) best = dt;
    }
  }
  return best;
}

}  // namespace songgen
