#pragma once
// Builds the gzip JSON board objects of a store from the result and identity objects the game
// uploads ("Quillmere/Y/M/D/level|album/<id>/Week|Total/<user>.json", "Quillmere/Y/M/D/User/<user>.json"):
//   Quillmere/ThisWeek|LastWeek|WeekBeforeLast/Level|Album/<id>/billboard   weekly uploads of that week
//   Quillmere/Total/Level|Album/<id>/billboard                              all-time uploads
// Each board keeps each player's latest upload, rows in descending points, at most `rows` rows.
// Weeks begin on Monday and a Sunday belongs to the week of the Monday after it, as in the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/date_time.h"
#include "engine/net/object_store.h"

namespace boards {

struct BuildOptions {
  engine::DateTime today;  // the date whose week is "ThisWeek"
  size_t rows = 100;
  std::filesystem::path work;  // a folder for downloaded and staged files
};

struct BuildReport {
  bool ok = false;
  std::vector<std::string> written;   // "<key> (<n> rows)"
  std::vector<std::string> problems;  // skipped objects and failed transfers
};

BuildReport Build(const engine::ObjectStore& store, const BuildOptions& options);

}  // namespace boards
