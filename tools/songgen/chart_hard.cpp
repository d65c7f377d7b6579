// The hard chart: every sound of the score that a player can tap ~0.1 s after the last one.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "chart.h"
#include "lanes.h"

namespace songgen {
namespace {

constexpr double kMinStartGapMs = 100;  // closer sounds share a tile
constexpr double kTapGapMs = 200;       // a tap closer to the previous tap is an inserted tap
constexpr double kHoldMinMs = 820;      // an untrilled note at least this long is a hold

struct Start {
  double ms = 0;
  double beat = 0;
  std::string kind;
  double endMs = 0;  // holds
  bool melody = false, downbeat = false, accent = false, inHold = false;
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

}  // namespace

std::vector<ChartEvent> MakeHardChart(const Score& score, const Scroll& scroll) {
  const SongDef& def = *score.def;
  const int bpb = def.beatsPerBar;
  const double beatMs = score.secondsPerBeat * 1000.0;
  auto ms = [&](double beat) { return score.Seconds(beat) * 1000.0 - kChartLeadMs; };
  const double highFrom = def.highFromBar * bpb, highTo = def.highToBar * bpb;
  auto inHigh = [&](double beat) { return beat >= highFrom - 1e-6 && beat < highTo - 1e-6; };
  auto chordChangesAt = [&](double beat) {
    for (size_t i = 0; i < score.chords.size(); ++i)
      if (Near(score.chords[i].beat, beat))
        return i == 0 || score.chords[i - 1].root != score.chords[i].root ||
               score.chords[i - 1].intervals != score.chords[i].intervals;
    return false;
  };
  auto leftHandAt = [&](double beat) {
    return std::any_of(score.accompaniment.begin(), score.accompaniment.end(),
                       [&](const Note& a) { return Near(a.beat, beat); });
  };
  auto trilled = [&](const Note& n) {
    return std::any_of(score.ornaments.begin(), score.ornaments.end(),
                       [&](const Note& o) { return o.beat > n.beat + 1e-6 && o.beat < n.beat + n.length - 1e-6; });
  };

  // Holds first: long untrilled notes; a long downbeat of every other bar of the high section is a
  // double hold, under which nothing else is played.
  std::vector<Start> starts;
  struct Span {
    double from, to;
    bool twin;
  };
  std::vector<Span> holds;
  for (const Note& n : score.melody) {
    const double durMs = n.length * beatMs;
    if (durMs < kHoldMinMs || trilled(n)) continue;
    const bool downbeat = std::fmod(n.beat, bpb) < 1e-6;
    const int bar = static_cast<int>(n.beat / bpb + 1e-6);
    const bool twin = downbeat && inHigh(n.beat) && bar % 2 == 0;
    Start s;
    s.ms = ms(n.beat);
    s.beat = n.beat;
    s.kind = twin ? "tag03" : "tag01";
    s.endMs = s.ms + durMs - std::max(120.0, 0.2 * durMs);
    s.melody = true;
    starts.push_back(s);
    holds.push_back({s.ms, s.endMs, twin});
  }

  // Then the melody's strokes, the trills' and the left hand's, each where no start is too close.
  auto free = [&](double t) {
    for (const Start& s : starts)
      if (std::fabs(s.ms - t) < kMinStartGapMs) return false;
    for (const Span& h : holds)
      if (h.twin && t > h.from - kMinStartGapMs && t < h.to + kMinStartGapMs) return false;
    return true;
  };
  auto add = [&](double beat, bool melody) {
    const double t = ms(beat);
    if (!free(t)) return;
    Start s;
    s.ms = t;
    s.beat = beat;
    s.melody = melody;
    s.downbeat = std::fmod(beat, bpb) < 1e-6;
    for (const Span& h : holds)
      if (!h.twin && t > h.from && t < h.to - 20) s.inHold = true;
    starts.push_back(s);
  };
  for (const Note& n : score.melody) add(n.beat, true);
  for (const Note& o : score.ornaments) add(o.beat, false);
  for (const Note& a : score.accompaniment) add(a.beat, false);
  std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.ms < b.ms; });

  // Kinds: strokes inside a hold are inserted taps; the melody's notes on a downbeat or a chord
  // change with the left hand under them are pairs, in the high section every other one in the
  // special colour.
  int pairsInHigh = 0;
  for (Start& s : starts) {
    if (!s.kind.empty()) continue;
    if (s.inHold) {
      s.kind = "Inslight";
    } else if (s.melody && leftHandAt(s.beat) && (s.downbeat || chordChangesAt(s.beat))) {
      s.kind = inHigh(s.beat) && pairsInHigh++ % 2 == 0 ? "SPheavy" : "heavy";
    } else {
      s.kind = "light";
    }
  }

  auto build = [&] {
    std::vector<ChartEvent> events;
    for (const Start& s : starts) {
      if (s.kind.empty()) continue;
      events.push_back({s.ms, s.kind});
      if (s.kind == "tag01") events.push_back({s.endMs, "tag02"});
      if (s.kind == "tag03") events.push_back({s.endMs, "tag04"});
    }
    if (def.highToBar > def.highFromBar) {
      events.push_back({ms(highFrom), "startHigh"});
      events.push_back({ms(std::min(highTo, score.totalBeats)), "endHigh"});
    }
    SortEvents(events);
    for (ChartEvent& e : events) e.ms = std::max(0.0, std::round(e.ms));
    return events;
  };

  // The scroll's pace: a start that comes less than kTapGapMs after a tap makes the later one an
  // inserted tap when it is a single tap, else the earlier one.
  auto keepPace = [&] {
    for (bool changed = true; changed;) {
      changed = false;
      int lastTap = -1;
      for (size_t j = 0; j < starts.size() && !changed; ++j) {
        Start& s = starts[j];
        if (s.kind.empty() || s.kind == "Inslight") continue;
        if (lastTap >= 0 && s.ms - starts[static_cast<size_t>(lastTap)].ms < kTapGapMs) {
          if (s.kind == "light") {
            s.kind = "Inslight";
            continue;
          }
          starts[static_cast<size_t>(lastTap)].kind = "Inslight";
          changed = true;
          break;
        }
        if (IsTap(s.kind)) lastTap = static_cast<int>(j);
      }
    }
  };

  // Lanes: a start whose tile could land on another of its lane goes (a hold becomes a tap), until
  // none can.
  for (size_t round = 0; round <= starts.size(); ++round) {
    keepPace();
    std::vector<ChartEvent> events = build();
    std::string why;
    const int clash = FirstLaneClash(events, scroll, &why);
    if (clash < 0) return events;
    const ChartEvent& e = events[static_cast<size_t>(clash)];
    auto it = std::find_if(starts.begin(), starts.end(),
                           [&](const Start& s) { return !s.kind.empty() && std::fabs(std::round(s.ms) - e.ms) < 0.5; });
    if (it == starts.end()) throw std::runtime_error("hard chart of " + def.title + ": " + why);
    if (it->kind == "tag01" || it->kind == "tag03") {
      it->kind = "light";
      holds.erase(std::remove_if(holds.begin(), holds.end(), [&](const Span& h) { return Near(h.from, it->ms); }),
                  holds.end());
      for (Start& s : starts)
        if (s.inHold && s.kind == "Inslight" && s.ms > it->ms && s.ms < it->endMs) {
          s.inHold = false;
          s.kind = "light";
        }
    } else {
      it->kind.clear();
    }
  }
  throw std::runtime_error("hard chart of " + def.title + ": lanes cannot be kept apart");
}

}  // namespace songgen
