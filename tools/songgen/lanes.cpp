#include "lanes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>

namespace songgen {
namespace {

// Lengths below are in milliseconds of chart time: a tile height of travel is `h`.
using Tops = std::array<double, 4>;  // per lane, the highest tile top so far

struct Walk {
  int lane = 2;   // the next tile's lane
  int right = 0;  // steps of +1 in a row
  int left = 0;   // steps of -1 in a row
  auto Key() const { return std::tie(lane, right, left); }
  bool operator<(const Walk& o) const { return Key() < o.Key(); }
};

int Wrap(int lane) { return lane >= 4 ? 0 : (lane < 0 ? 3 : lane); }

// One lane step of a single tile: the tile's lane and the walks it can leave, both random outcomes.
std::vector<std::pair<int, Walk>> Single(Walk w) {
  const int from = Wrap(w.lane);
  if (from == 0 || from == 3) w.right = w.left = 0;
  std::vector<int> nexts;
  if (from == 0) nexts = {1};
  if (from == 3) nexts = {2};
  if (from == 1) nexts = {0, 2};
  if (from == 2) nexts = {1, 3};
  std::vector<std::pair<int, Walk>> out;
  for (int next : nexts) {
    Walk n = w;
    const int step = next - from;
    n.right = step == 1 ? w.right + 1 : 0;
    n.left = step == -1 ? w.left + 1 : 0;
    if (step == 1 && n.right >= 3) {
      next = from - 1;
      n.right = 0;
    } else if (step == -1 && n.left >= 3) {
      next = from + 1;
      n.left = 0;
    }
    n.lane = Wrap(next);
    out.push_back({from, n});
  }
  return out;
}

// The first tile of a pair: lane 0 or 1, its partner two lanes to the right.
std::pair<int, Walk> First(Walk w) {
  int lane = Wrap(w.lane);
  if (lane >= 2) lane -= 2;
  w.lane = Wrap(lane + 2);
  w.right = w.left = 0;
  return {lane, w};
}

struct Tile {
  double bottom, top;
};

}  // namespace

int FirstLaneClash(const std::vector<ChartEvent>& events, const Scroll& scroll, std::string* why) {
  const bool inserts =
      std::any_of(events.begin(), events.end(), [](const ChartEvent& e) { return e.pressKey == "Inslight"; });
  const double h = ShortestGapMs(events) / (1.0 + (inserts ? scroll.insertAllowance : 0.0));
  const double shorten = inserts ? scroll.insertAllowance * h : 0.0;

  // The reader's marks: a hold with inserted taps before its end, and those taps.
  std::vector<bool> inserted(events.size(), false), consumed(events.size(), false);
  std::vector<int> endOf(events.size(), -1);
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string& k = events[i].pressKey;
    if (k != "tag01" && k != "tag03") continue;
    const char* endKey = k == "tag01" ? "tag02" : "tag04";
    for (size_t j = i + 1; j < events.size(); ++j) {
      if (events[j].pressKey == endKey && !consumed[j]) {
        consumed[j] = true;
        endOf[i] = static_cast<int>(j);
        break;
      }
      if (k == "tag01" && events[j].pressKey == "Inslight") inserted[i] = inserted[j] = true;
    }
  }

  std::map<Walk, Tops> states;
  for (int r = 0; r < 3; ++r)
    for (int l = 0; l < 3; ++l)
      if (r == 0 || l == 0) states[Walk{2, r, l}] = Tops{-1e18, -1e18, -1e18, -1e18};

  for (size_t i = 0; i < events.size(); ++i) {
    const ChartEvent& e = events[i];
    const std::string& k = e.pressKey;
    const bool tap = k == "light" || k == "Inslight" || IsTap(k);
    const bool hold = k == "tag01" || k == "tag03";
    if (!tap && !hold) continue;
    // The tiles of the event, each a lane choice in turn: pair = first + single, double hold likewise.
    double length = 0;
    if (hold) {
      const double end =
          endOf[i] >= 0 ? events[static_cast<size_t>(endOf[i])].ms : (i + 1 < events.size() ? events[i + 1].ms : e.ms);
      length = end - e.ms - shorten;
    }
    const bool tall = hold && length > h;  // otherwise the play makes it a tap
    const Tile tile = tall ? Tile{e.ms - h / 2, e.ms - h / 2 + length} : Tile{e.ms - h / 2, e.ms + h / 2};
    const bool twin = k == "heavy" || k == "SPheavy" || k == "tag03";

    std::map<Walk, Tops> next;
    auto place = [&](int lane, const Tops& tops, Walk w, bool* clash) {
      if (tile.bottom < tops[static_cast<size_t>(lane)] - 0.5) *clash = true;
      Tops t = tops;
      t[static_cast<size_t>(lane)] = std::max(t[static_cast<size_t>(lane)], tile.top);
      auto [it, fresh] = next.try_emplace(w, t);
      if (!fresh)
        for (size_t q = 0; q < 4; ++q) it->second[q] = std::max(it->second[q], t[q]);
    };
    bool clash = false;
    for (const auto& [walk, tops] : states) {
      // An inserted tap, or a hold with inserts too short for a hold tile: the current lane, then
      // its partner (0-1, 2-3).
      if (inserted[i] && !tall) {
        Walk w = walk;
        const int lane = Wrap(w.lane);
        w.lane = lane ^ 1;
        w.right = w.left = 0;
        place(lane, tops, w, &clash);
        continue;
      }
      std::vector<std::pair<int, Walk>> firsts;
      if (twin)
        firsts.push_back(First(walk));
      else
        firsts = Single(walk);
      for (auto [lane, w] : firsts) {
        Tops t = tops;
        if (tile.bottom < t[static_cast<size_t>(lane)] - 0.5) clash = true;
        t[static_cast<size_t>(lane)] = std::max(t[static_cast<size_t>(lane)], tile.top);
        if (twin) {
          for (auto [lane2, w2] : Single(w)) place(lane2, t, w2, &clash);
        } else {
          if (tall && inserted[i]) {
            w.right = w.left = 0;
            w.lane = lane < 2 ? 3 : 0;
          }
          auto [it, fresh] = next.try_emplace(w, t);
          if (!fresh)
            for (size_t q = 0; q < 4; ++q) it->second[q] = std::max(it->second[q], t[q]);
        }
      }
    }
    if (clash) {
      if (why) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s at %.0f ms can land on a tile of its lane (tile height %.0f ms)", k.c_str(),
                      e.ms, h);
        *why = buf;
      }
      return static_cast<int>(i);
    }
    states = std::move(next);
  }
  return -1;
}

}  // namespace songgen
