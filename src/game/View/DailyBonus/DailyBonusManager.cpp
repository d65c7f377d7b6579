/*
 * Decides whether the sign-in page opens at launch, which day it shows and how a claim is stored.
 * Check either opens the view or dispatches the finish event itself, so the launch sequence is not
 * left waiting. The stored date and day id link the methods: ClaimToday writes them through
 * SaveClaim, and ClaimedToday and PageDayId read them back.
 */
#include "View/DailyBonus/DailyBonusManager.h"

#include <memory>
#include <unordered_map>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/DailyBonusConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/Reward/GetRewardView.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"

using engine::DateTime;

namespace {

struct AwardCache {
  std::unordered_map<int, std::vector<Award>> AwardDictionary;
};

void Finish() { EventManager::Dispatch(EventName::signin_finish); }

}  // namespace

DateTime DailyBonusManager::Today() { return StaticUtlis::UtcNow().Date(); }

std::optional<DateTime> DailyBonusManager::LastClaimDate() {
  if (!engine::PlayerPrefs::HasKey(kDateKey)) return std::nullopt;
  std::string text = engine::PlayerPrefs::GetString(kDateKey);
  auto date = DateTime::Parse(text);
  if (!date) {
    engine::Log::Error("sign-in: the stored claim date is not a date: " + text);
    return DateTime();  // present but unreadable: an earlier date
  }
  return date->Date();
}

bool DailyBonusManager::ClaimedToday() {
  // A claim dated after today (the clock was set back) counts as today's: nothing more is given
  // until the clock has passed that date.
  auto last = LastClaimDate();
  return last && *last >= Today();
}

void DailyBonusManager::Check(ArgPtr) {
  // Either the feature's stored flag or the completed guide is enough to go on; with neither, the
  // step ends here.
  if (!engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::daily_bonus), false) &&
      !GuideManager::IsGuideComplete(15900)) {
    Finish();
    return;
  }
  if (!FeatureManager::GetFeatureUnlock(FeatureName::daily_bonus, false) || ClaimedToday()) {
    Finish();
    return;
  }
  ViewManager::OpenView(ViewType::DailyBonusView);
  // Had the view failed to open, nothing would close later to send the finish event, so it is sent
  // here.
  if (!ViewManager::IsOpenView(ViewType::DailyBonusView)) {
    engine::Log::Error("sign-in: the sign-in view did not open");
    Finish();
  }
}

const std::vector<Award>& DailyBonusManager::GetAward(int id) {
  auto& cache = engine::Engine::Current()->Service<AwardCache>().AwardDictionary;
  // The reference handed out stays valid as more days are added, since an unordered_map does not
  // move its elements. Unknown days are cached too, as empty lists, so their error is logged once.
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  std::vector<Award> awards;
  if (const DailyBonusConfig* row = DailyBonusConfig::GetConfig(id)) {
    for (const auto& cells : NumParse::IntList2(row->RewardContent)) {
      if (cells.size() < 3) {
        engine::Log::Error("sign-in day " + std::to_string(id) + " has an award without type, id and count");
        continue;
      }
      awards.emplace_back(cells[0], cells[1], cells[2], 0);
    }
  } else {
    engine::Log::Error("sign-in day " + std::to_string(id) + " is not in the sign-in table");
  }
  return cache.emplace(id, std::move(awards)).first->second;
}

// Works out the day without storing it. If 103 was claimed yesterday it gives 104; after 107 it
// gives 201 when the table has that row, else 101 again. With no claim yet, or one made today, the
// stored id stands.
int DailyBonusManager::PageDayId() {
  int startId = engine::SecurePrefs::GetInt(kDayKey, 101);
  int series = startId / 100, day = startId % 100;
  auto last = LastClaimDate();
  if (!last || *last >= Today()) return startId;
  if (day != 7) return startId + 1;
  int next = (series + 1) * 100 + 1;
  return DailyBonusConfig::GetConfig(next) ? next : series * 100 + 1;
}

void DailyBonusManager::SaveClaim(int dayId) {
  engine::PlayerPrefs::SetString(kDateKey, Today().ToInvariantString());
  engine::SecurePrefs::SetInt(kDayKey, dayId);
}

bool DailyBonusManager::ClaimToday(int dayId) {
  if (ClaimedToday()) return false;
  // Opened before the reward view and SaveClaim, so that their writes fall into the same group.
  engine::PrefsGroup group;
  // Opened by the claim routine, not by a tap: without the opening's input block, so the player's
  // first tap on the popup closes it.
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("七日签到", GetAward(dayId)), false);
  SaveClaim(dayId);
  return true;
}
