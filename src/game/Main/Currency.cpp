/*
 * Keeps the wallet in two places: the encrypted store, which adding and spending read and write,
 * and an in-memory table that answers GetAmount and amount(). Each change goes to the store, then
 * the table, then out as an event. Init fills the table and the name lookups from the item rows,
 * so it must run before balances are used.
 */
#include "Main/Currency.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "Config/ItemInfoConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AwardType.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

Currency::State& Currency::S() { return engine::Engine::Current()->Service<State>(); }

// A negative stored value is read as 0.
int Currency::Stored(const std::string& name) { return std::max(0, engine::SecurePrefs::GetInt(saveName + name, 0)); }

void Currency::Init() {
  State& s = S();
  s.amount.clear();
  s.nameToID.clear();
  s.idToName.clear();
  for (const ItemInfoConfig& row : ItemInfoConfig::GetAllConfigs()) {
    int style = row.Items_StyleId;
    if (style != static_cast<int>(AwardType::Currency) && style != static_cast<int>(AwardType::Ad) &&
        style != static_cast<int>(AwardType::Hp))
      continue;
    s.nameToID[row.name] = row.Items_id;
    s.idToName[row.Items_id] = row.name;
    std::string key = saveName + row.name;
    // Testing for the key, not the value, tells a balance spent down to 0 from one never stored,
    // so init_num is not granted again.
    if (engine::SecurePrefs::HasKey(key)) {
      s.amount[row.Items_id] = Stored(row.name);
    } else {
      int start = std::max(0, row.init_num);
      s.amount[row.Items_id] = start;
      engine::SecurePrefs::SetInt(key, start);
    }
  }
}

int Currency::GetAmount(int id) {
  const State& s = S();
  auto it = s.amount.find(id);
  if (it == s.amount.end()) {
    engine::Log::Error("not find currencyID:" + std::to_string(id));
    return 0;
  }
  return it->second;
}

void Currency::AddAmount(int id, int num) {
  if (num <= 0) return;
  std::string name = IDtoName(id);
  if (name.empty()) return;
  int stored = Stored(name);
  // Compares against INT_MAX - num so that the sum itself cannot overflow; num is positive here,
  // so the subtraction cannot either.
  int now = stored > INT_MAX - num ? INT_MAX : stored + num;
  engine::SecurePrefs::SetInt(saveName + name, now);
  S().amount[id] = now;
  // Sent last, so a listener reading the balance gets the new one. The argument is the item's
  // name, not its id.
  EventManager::Dispatch(EventName::change_currency, std::make_shared<StringArg>(name));
}

bool Currency::SubAmount(int id, int num) {
  if (num <= 0) return false;
  std::string name = IDtoName(id);
  if (name.empty()) return false;
  int stored = Stored(name);
  // With 50 stored, spending 50 succeeds and leaves 0, while 51 returns false and changes nothing.
  if (stored < num) return false;
  int now = stored - num;
  engine::SecurePrefs::SetInt(saveName + name, now);
  S().amount[id] = now;
  EventManager::Dispatch(EventName::change_currency, std::make_shared<StringArg>(name));
  return true;
}

std::string Currency::IDtoName(int id) {
  const State& s = S();
  auto it = s.idToName.find(id);
  if (it == s.idToName.end()) {
    engine::Log::Error("not find currencyID:" + std::to_string(id));
    return {};
  }
  return it->second;
}

int Currency::NameToID(const std::string& name) {
  const State& s = S();
  auto it = s.nameToID.find(name);
  if (it == s.nameToID.end()) {
    engine::Log::Error("not find currency name:" + name);
    return 0;
  }
  return it->second;
}

// A live reference, so later changes show through it.
const std::unordered_map<int, int>& Currency::amount() { return S().amount; }
