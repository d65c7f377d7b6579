/*
 * Draws rewards from weighted bags and assembles the awards of a finished level. Init parses the
 * bag rows and scales the weights in a bag to shares of their sum; DoDropDown then draws from a
 * bag and merges the items into a caller's list. LevelAwards reads fixed rewards from the level
 * row the first time and bag draws on repeats, then adds the play coins. Bags and the random
 * generator live in one engine service, so draw limits counted down during a series are reset at
 * its end.
 */
#include "Main/DropDownManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "Config/DropDownConfig.h"
#include "Config/NumParse.h"
#include "Config/PianoLevelConfig.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace {

int SaturatingAdd(int a, int b) {
  // Adding in 64 bits keeps the sum exact until it is clamped.
  long long s = static_cast<long long>(a) + b;
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, s)));
}

int FindById(const std::vector<Award>& list, int id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return static_cast<int>(i);
  return -1;
}

// A cell can be drawn when its weight is positive and above every earlier cell's weight.
bool Reachable(const std::vector<RewardItem>& items, size_t k) {
  float p = items[k].p;
  // Written as a negation so that NaN, which Init stores when the weights sum to 0, is rejected as
  // well.
  if (!(p > 0)) return false;
  // With shares 0.2, 0.5, 0.3 the third cell is unreachable: any v up to 0.3 has already stopped
  // at the first or second.
  for (size_t j = 0; j < k; ++j)
    if (!(p > items[j].p)) return false;
  return true;
}

bool CanGiveMore(const DropDownManager::Bag& bag) {
  // Bags of sample 2 also need a drop left on a reachable cell; other bags have no limit.
  for (size_t k = 0; k < bag.items.size(); ++k)
    if (Reachable(bag.items, k) && (bag.sample != 2 || bag.items[k].maxDropTime > 0)) return true;
  return false;
}

std::optional<std::vector<std::vector<int>>> Grid(const PianoLevelConfig& row, const char* column,
                                                  const std::string& cell) {
  auto grid = NumParse::IntArray2(cell);
  if (!grid || grid->empty())
    engine::Log::Error("level " + std::to_string(row.level_id) + ": reward column " + column + " has no row");
  return grid;
}

}  // namespace

// Sample 1 cells read "item;size;weight", others "item;size;limit;weight". So "1002;50;3" is 50 of
// item 1002 at weight 3, and "1002;50;2;3" adds a limit of 2 drops. Extra fields are ignored.
RewardItem::RewardItem(const std::string& cell, bool sample1) {
  std::vector<std::string> f = NumParse::Split(cell, ';', false);
  size_t want = sample1 ? 3 : 4;
  if (f.size() < want) return;
  std::vector<int> v;
  for (size_t i = 0; i < want; ++i) {
    auto n = NumParse::TryInt(f[i]);
    if (!n) return;
    v.push_back(*n);
  }
  itemId = v[0];
  size = v[1];
  if (sample1) {
    p = static_cast<float>(v[2]);
  } else {
    maxDropTime = originalTime = v[2];
    p = static_cast<float>(v[3]);
  }
  // Set last, so a short cell or a bad number returns without reaching it and Init refuses the
  // bag.
  valid = true;
}

DropDownManager::State& DropDownManager::S() { return engine::Engine::Current()->Service<State>(); }

const std::map<int, DropDownManager::Bag>& DropDownManager::DropBagDictionary() { return S().bags; }

// The same seed followed by the same calls repeats the same draws.
void DropDownManager::SetSeed(uint32_t seed) { S().rng.seed(seed); }

void DropDownManager::Init() { Init(DropDownConfig::GetAllConfigs()); }

void DropDownManager::Init(const std::vector<DropDownConfig>& rows) {
  State& s = S();
  for (const DropDownConfig& row : rows) {
    // Bags are not cleared first, so a second Init keeps the loaded ones and logs their ids as
    // duplicates.
    if (s.bags.count(row.dropbag_id)) {
      engine::Log::Error("drop bag " + std::to_string(row.dropbag_id) + " is defined twice; the first row is kept");
      continue;
    }
    Bag bag;
    bag.sample = row.drop_sample;
    bool ok = true;
    for (const std::string& cell : NumParse::Split(row.drop_items, '/', false)) {
      RewardItem item(cell, row.drop_sample == 1);
      if (!item.valid) {
        engine::Log::Error("drop bag " + std::to_string(row.dropbag_id) + ": malformed cell \"" + cell + "\"");
        ok = false;
        break;
      }
      bag.items.push_back(item);
    }
    // One malformed cell drops the whole bag, since shares computed without it would shift the
    // odds of the rest.
    if (!ok) continue;
    float sum = 0;
    for (const RewardItem& item : bag.items) sum += item.p;
    // Weights 1 and 3 become 0.25 and 0.75.
    for (RewardItem& item : bag.items) item.p = sum != 0 ? item.p / sum : NAN;
    s.bags.emplace(row.dropbag_id, std::move(bag));
  }
}

std::vector<Award>& DropDownManager::DoDropDown(std::vector<Award>& results, int dropBagId, int time) {
  State& s = S();
  auto it = s.bags.find(dropBagId);
  if (it == s.bags.end()) {
    engine::Log::Error("drop bag " + std::to_string(dropBagId) + " is not loaded");
    return results;
  }
  Bag& bag = it->second;
  std::uniform_real_distribution<float> uniform(0.f, 1.f);
  // counted is the number of successful draws, failed the misses in a row. The second limit stops
  // a bag whose remaining cells are hardly ever hit.
  int counted = 0, failed = 0;
  while (counted < time) {
    if (!CanGiveMore(bag)) {
      engine::Log::Error("drop bag " + std::to_string(dropBagId) + " can give nothing more; " +
                         std::to_string(time - counted) + " draws end without an award");
      break;
    }
    if (failed >= kMaxFailedDraws) {
      engine::Log::Error("drop bag " + std::to_string(dropBagId) + ": no cell drawn in " +
                         std::to_string(kMaxFailedDraws) + " tries; the series ends");
      break;
    }
    float v = uniform(s.rng);
    RewardItem* picked = nullptr;
    // The first cell whose share reaches v wins; shares are not accumulated. With 0.25 and 0.75, v
    // = 0.2 picks the first, 0.6 the second, and 0.9 neither, which is a miss and is drawn again.
    for (RewardItem& item : bag.items)
      if (item.p >= v) {
        picked = &item;
        break;
      }
    if (!picked || (bag.sample == 2 && picked->maxDropTime <= 0)) {
      ++failed;
      continue;
    }
    failed = 0;
    if (bag.sample == 2) --picked->maxDropTime;
    int at = FindById(results, picked->itemId);
    if (at >= 0) {
      // An item already listed is merged and moves to the end: 5 plus a size of 3 becomes a new
      // line of 8, with coin back at 0.
      int count = SaturatingAdd(results[static_cast<size_t>(at)].count, picked->size);
      results.erase(results.begin() + at);
      results.emplace_back(AwardType::Currency, picked->itemId, count, 0);
    } else if (picked->size >= 1) {
      results.emplace_back(AwardType::Currency, picked->itemId, picked->size, 0);
    }
    // A cell of size 0 that adds no line still uses up a draw.
    ++counted;
  }
  // Reached however the loop ended, so the next series does not inherit used-up limits.
  for (RewardItem& item : bag.items) item.Reset();
  return results;
}

std::vector<Award> DropDownManager::LevelAwards(int levelId, int mode, bool firstTime, bool musicCoin) {
  return LevelAwards(levelId, mode, firstTime, musicCoin, CurrentPlayCoins());
}

std::vector<Award> DropDownManager::LevelAwards(int levelId, int mode, bool firstTime, bool musicCoin, int playCoins) {
  std::vector<Award> results;
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  if (!row) {
    engine::Log::Error("LevelAwards: no level row " + std::to_string(levelId));
    return results;
  }
  constexpr int kMusicCoin = 1003;
  constexpr int kCash = 1002;
  // Other modes read the ordinary column below anyway; including them here would count the music
  // coins twice.
  if ((mode == 1 || mode == 2) && firstTime && !musicCoin) {
    if (auto grid = Grid(*row, "levelrewards_once_ordinary", row->levelrewards_once_ordinary))
      for (const auto& r : *grid)
        if (r.size() >= 2 && r[0] == kMusicCoin) {
          results.emplace_back(AwardType::Currency, kMusicCoin, r[1], 0);
          break;
        }
  }
  if (firstTime) {
    const char* column = mode == 2   ? "levelrewards_once_ranking"
                         : mode == 1 ? "levelrewards_once_challenge"
                                     : "levelrewards_once_ordinary";
    const std::string& cell = mode == 2   ? row->levelrewards_once_ranking
                              : mode == 1 ? row->levelrewards_once_challenge
                                          : row->levelrewards_once_ordinary;
    if (auto grid = Grid(*row, column, cell))
      for (const auto& r : *grid) {
        // Rows with fewer than two numbers are skipped, as are music coins when musicCoin is set.
        if (r.size() < 2 || (musicCoin && r[0] == kMusicCoin)) continue;
        // Repeated ids add up in place: rows of 5 and 10 make one line of 15.
        int at = FindById(results, r[0]);
        if (at >= 0)
          results[static_cast<size_t>(at)] =
              Award(AwardType::Currency, r[0], SaturatingAdd(results[static_cast<size_t>(at)].count, r[1]), 0);
        else
          results.emplace_back(AwardType::Currency, r[0], r[1], 0);
      }
  } else {
    const char* column = mode == 2   ? "levelrewards_ranking"
                         : mode == 1 ? "levelrewards_challenge"
                                     : "levelrewards_ordinary";
    const std::string& cell = mode == 2   ? row->levelrewards_ranking
                              : mode == 1 ? row->levelrewards_challenge
                                          : row->levelrewards_ordinary;
    // Here a pair is a bag id and a number of draws, not an item and a count: {12, 3} draws three
    // times from bag 12.
    if (auto grid = Grid(*row, column, cell))
      for (const auto& r : *grid)
        if (r.size() >= 2) DoDropDown(results, r[0], r[1]);
  }
  // An existing cash line keeps its count and carries the coins beside it: 50 cash and 20 coins
  // give count 50, coin 20. Without one, the coins become the count, giving count 20, coin 0.
  if (playCoins > 0) {
    int at = FindById(results, kCash);
    if (at >= 0)
      results[static_cast<size_t>(at)].coin = playCoins, results[static_cast<size_t>(at)].type = 101;
    else
      results.emplace_back(AwardType::Currency, kCash, playCoins, 0);
  }
  return results;
}
