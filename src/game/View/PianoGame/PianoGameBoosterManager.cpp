/*
 * Keeps the booster stock and the uses left in the running song. The stock lives both in the
 * amount map and in SecurePrefs under the id as text, and every change here writes both. Init
 * fills the map from the config rows, SelectBooster toggles the choice for the next song,
 * PrepareBoosters turns that choice into uses, and UseItem spends them. Energy gains and drain
 * halts act on the EnergyPanel of the current play view, so without a view they leave the energy
 * untouched.
 */
#include "View/PianoGame/PianoGameBoosterManager.h"

#include <algorithm>
#include <string>

#include "Config/BoosterConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"

namespace {
// Held as an engine service, so the stock and the pending halt belong to the current engine. The
// made flag separates construction from loading the stock.
struct BoosterHolder {
  bool made = false;
  PianoGameBoosterManager data;
  engine::Tween haltEnd;  // the end of a drain halt
};

BoosterHolder& Holder() { return engine::Engine::Current()->Service<BoosterHolder>(); }

bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

EnergyPanel* Energy() {
  PianoGameView* view = PianoGameView::Instance;
  return view ? view->EnergyPanel.Get() : nullptr;
}

std::vector<std::string> Fields(const std::string& text) { return NumParse::Split(text, ';', false); }

// The first ";"-field of a row's type ("1" energy, "2" halt), or empty.
std::string TypeKind(const BoosterConfig* row) {
  if (!row || row->type.empty()) return {};
  return Fields(row->type).front();
}

void OpenPurchase(int id) {
  ViewManager::OpenView(ViewType::PurchaseView,
                        std::make_shared<StringArrayArg>(std::vector<std::string>{"Booster", std::to_string(id)}));
}
}  // namespace

PianoGameBoosterManager& PianoGameBoosterManager::Instance() {
  BoosterHolder& h = Holder();
  if (!h.made) {
    // Set before Init, so a call to Instance during loading would get the data back instead of
    // starting Init again.
    h.made = true;
    h.data.Init();
  }
  return h.data;
}

void PianoGameBoosterManager::Init() {
  amount.clear();
  ConditionBoosters.clear();
  for (const BoosterConfig& row : BoosterConfig::GetAllConfigs()) {
    std::string key = std::to_string(row.id);
    if (engine::SecurePrefs::HasKey(key)) {
      amount[row.id] = engine::SecurePrefs::GetInt(key);
    } else {
      // A booster with no stored entry starts with one piece. It is saved at once, so later runs
      // take the branch above and a stock spent down to 0 is not refilled.
      amount[row.id] = 1;
      engine::SecurePrefs::SetInt(key, 1);
    }
    if (!row.condition.empty() && row.condition[0] == '1') {
      std::vector<std::string> f = Fields(row.condition);
      // The last field is a percentage: the condition "1;30" gives the level 0.3.
      ConditionBoosters[row.id] = f.empty() ? 0.f : NumParse::Float(f.back()) / 100.f;
    }
  }
}

bool PianoGameBoosterManager::SelectBooster(int id) {
  clickedId = id;
  auto chosen = std::find(SelectInGame.begin(), SelectInGame.end(), id);
  if (GetAmount(id) <= 0) {
    OpenPurchase(id);
    // A booster that has run out also leaves the choice, so it cannot stay selected with nothing
    // in stock.
    if (chosen != SelectInGame.end()) SelectInGame.erase(chosen);
    return false;
  }
  if (chosen != SelectInGame.end()) {
    SelectInGame.erase(chosen);
    return false;
  }
  SelectInGame.push_back(id);
  // Ids are kept ascending, so PrepareBoosters handles them in id order whatever the order of the
  // clicks.
  std::sort(SelectInGame.begin(), SelectInGame.end());
  return true;
}

bool PianoGameBoosterManager::PrepareBoosters() {
  UseInGame.clear();
  EnergyPanel* energy = Energy();
  if (energy) energy->conditionBoosters.clear();
  SetEffect(101, false);
  SetEffect(103, false);
  // Loops over a copy because the body erases from SelectInGame, which would invalidate the
  // iterators of a loop over the list itself.
  for (int id : std::vector<int>(SelectInGame)) {
    if (GetAmount(id) <= 0) {
      OpenPurchase(id);
      SelectInGame.erase(std::remove(SelectInGame.begin(), SelectInGame.end(), id), SelectInGame.end());
      return false;
    }
    const BoosterConfig* row = BoosterConfig::GetConfig(id);
    UseInGame[id] = row ? row->size : 0;
    if (IsConditionBooster(id) && energy) {
      auto& list = energy->conditionBoosters;
      float own = ConditionBoosters[id];
      // The new level is compared with the last one in the list and goes to the front when higher:
      // 0.3 followed by 0.5 gives the order 0.5, 0.3.
      if (!list.empty() && ConditionBoosters[list.back()] < own)
        list.insert(list.begin(), id);
      else
        list.push_back(id);
    }
  }
  usingItem4 = false;
  return true;
}

void PianoGameBoosterManager::AddAmount(int id, int num) {
  if (num <= 0) return;
  std::string key = std::to_string(id);
  int stock = engine::SecurePrefs::GetInt(key) + num;
  engine::SecurePrefs::SetInt(key, stock);
  amount[id] = stock;
}

bool PianoGameBoosterManager::SubAmount(int id, int num) {
  std::string key = std::to_string(id);
  int stock = engine::SecurePrefs::GetInt(key);
  // The stored value decides, not the map. A spend larger than the stock changes nothing and
  // returns false, so the stock cannot go below zero here.
  if (num <= 0 || stock < num) return false;
  engine::SecurePrefs::SetInt(key, stock - num);
  amount[id] = stock - num;
  return true;
}

int PianoGameBoosterManager::GetAmount(int id) const {
  // An id without a config row counts as 0 even if the map has an entry for it.
  if (!BoosterConfig::GetConfig(id)) return 0;
  auto it = amount.find(id);
  return it == amount.end() ? 0 : it->second;
}

int PianoGameBoosterManager::GetNowAmount(int id) const {
  auto it = UseInGame.find(id);
  return it == UseInGame.end() ? 0 : it->second;
}

bool PianoGameBoosterManager::CanUseItem(int id) const {
  if (!IsHard()) return false;
  if (GetNowAmount(id) < 1) return false;
  // A halt cannot be started while another one is running, so no use is spent on it.
  if (TypeKind(BoosterConfig::GetConfig(id)) == "2") {
    EnergyPanel* energy = Energy();
    if (energy && energy->stopByItem3) return false;
  }
  return true;
}

bool PianoGameBoosterManager::CheckWhetherUsedInGame(int id) const {
  auto it = UseInGame.find(id);
  if (it == UseInGame.end()) return false;
  const BoosterConfig* row = BoosterConfig::GetConfig(id);
  // Used means fewer uses left than the row grants: with size 3, 2 left is used and 3 left is not.
  return row && it->second < row->size;
}

void PianoGameBoosterManager::SetEffect(int id, bool on) {
  auto it = BoosterEffects.find(id);
  // The play view fills this map on its first hard-mode refresh; before that, switching an effect
  // does nothing.
  if (it == BoosterEffects.end()) return;
  if (engine::GameObject* go = it->second.Get()) go->SetActive(on);
}

bool PianoGameBoosterManager::UseItem(int id) {
  if (!CanUseItem(id)) return false;
  engine::Log::Info("Use " + std::to_string(id));
  const BoosterConfig* row = BoosterConfig::GetConfig(id);
  // One piece of stock pays for all uses in a song and is taken at the first use. With size 3, the
  // step from 3 to 2 costs one piece and the next two are free.
  if (row && UseInGame[id] == row->size) SubAmount(id, 1);
  --UseInGame[id];
  EventManager::Dispatch("UseBooster" + std::to_string(id));
  if (id % 100 == 4) usingItem4 = true;
  std::vector<std::string> type = row ? Fields(row->type) : std::vector<std::string>{};
  EnergyPanel* energy = Energy();
  if (type.size() >= 2 && type[0] == "1") {
    // Off and then on, so the effect object is activated anew even if it is still active from the
    // previous use.
    SetEffect(101, false);
    SetEffect(101, true);
    if (energy) energy->AddEnergy(NumParse::Float(type[1]));
  } else if (type.size() >= 2 && type[0] == "2") {
    float seconds = NumParse::Float(type[1]);
    if (energy) {
      energy->Stop();
      energy->stopByItem3 = true;
    }
    SetEffect(103, true);
    BoosterHolder& h = Holder();
    // The end of an earlier halt is dropped first; otherwise it would fire during this one and
    // restart the drain too soon.
    h.haltEnd.Kill();
    h.haltEnd = engine::DelayedCall(seconds, [] {
      // Manager and panel are looked up when the delay ends, because the play view may have closed
      // or changed since the booster was used.
      PianoGameBoosterManager& self = Instance();
      self.SetEffect(103, false);
      if (EnergyPanel* e = Energy()) {
        e->stopByItem3 = false;
        e->StartGame();
      }
    });
  }
  return true;
}
