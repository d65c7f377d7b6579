#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Main/Award.h"

class DropDownConfig;

// One cell of a drop bag: "itemId;size;weight" or "itemId;size;maxDropTime;weight".
struct RewardItem {
  int itemId = 0;
  int size = 0;
  int maxDropTime = 0;   // drops still allowed in the current draw series
  int originalTime = 0;  // the configured limit, restored after every series
  float p = 0;           // the weight, divided by the bag's weight sum at set-up
  bool valid = false;    // false when the cell text did not parse

  RewardItem() = default;
  RewardItem(const std::string& cell, bool sample1);
  void Reset() { maxDropTime = originalTime; }
};

// The drop bags of the drop table and the awards of a won level.
class DropDownManager {
 public:
  struct Bag {
    int sample = 0;
    std::vector<RewardItem> items;
  };

  // Parses every bag of the drop table (adds to the bags already parsed).
  static void Init();
  // The same over given rows (the drop table's rows in table order).
  static void Init(const std::vector<DropDownConfig>& rows);
  // The awards of a won level: the mode's fixed list on a first win, draws from its bags on later
  // wins, then the coins collected in the current play. `mode`: 2 ranking, 1 challenge, else ordinary.
  static std::vector<Award> LevelAwards(int levelId, int mode, bool firstTime, bool musicCoin);
  // The same with the play coins given.
  static std::vector<Award> LevelAwards(int levelId, int mode, bool firstTime, bool musicCoin, int playCoins);
  // `time` draws from a bag into results (merged by item id); returns results. A bag that can give
  // nothing more ends the series with a log line.
  static std::vector<Award>& DoDropDown(std::vector<Award>& results, int dropBagId, int time);

  static const std::map<int, Bag>& DropBagDictionary();
  // The uniform source of the draws (seeded from the device at first use).
  static void SetSeed(uint32_t seed);

  // Failed draws in a row after which a series gives up (a reachable cell exists but is very unlikely).
  static constexpr int kMaxFailedDraws = 100000;

 private:
  struct State {
    std::map<int, Bag> bags;
    std::mt19937 rng{std::random_device{}()};
  };
  static State& S();
};

// The coin count of the running play's score bar (0 without a play).
int CurrentPlayCoins();
