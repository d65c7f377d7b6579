/*
 * Restores energy over time: Reset credits the time since the last play, and SecondUpdate counts
 * running seconds in tempSecond. Init has to come first, because it sets up the engine-held
 * instance behind inst; without it Reset does nothing. The upper limit is read from the current
 * task chapter's config row.
 */
#include "View/Main/HpRecover.h"

#include <cmath>
#include <optional>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/ChapterConfig.h"
#include "Config/ConstConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/MainTask/MainTask.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

HpRecover* HpRecover::inst = nullptr;

namespace {

struct Holder {
  HpRecover recover;
  ~Holder() {
    // Clears the pointer only while it still refers to this object, so an older engine's shutdown
    // leaves a newer instance in place.
    if (HpRecover::inst == &recover) HpRecover::inst = nullptr;
  }
};

int Energy() { return Currency::GetAmount(CurrencyID::Hp); }

}  // namespace

void HpRecover::Init() {
  Holder& holder = engine::Engine::Current()->Service<Holder>();
  holder.recover = HpRecover{};
  holder.recover.recoverTime = ConstConfig::GetInt("hpRecoverTime");
  inst = &holder.recover;
}

int HpRecover::hpMax() const {
  int chapter = MainTask::inst ? MainTask::inst->chapter : 101;
  // Chapter 101 reads row 100101. A missing row gives a maximum of 0, which stops regeneration.
  const ChapterConfig* row = ChapterConfig::GetConfig(100000 + chapter);
  return row ? row->OrderPowerMax : 0;
}

void HpRecover::Reset() {
  if (!inst) return;
  engine::DateTime now = StaticUtlis::UtcNow();
  std::optional<engine::DateTime> last =
      engine::DateTime::Parse(engine::PlayerPrefs::GetString("date_last_played", ""), engine::DateTimeKind::Utc);
  double seconds = last ? std::floor((now - *last).TotalSeconds()) : 0;
  if (seconds < 0) seconds = 0;  // a clock set back gives nothing
  int elapsed = static_cast<int>(std::nearbyint(static_cast<float>(seconds)));
  int gained = inst->recoverTime > 0 ? elapsed / inst->recoverTime : 0;
  int room = inst->hpMax() - Energy();
  Currency::AddAmount(CurrencyID::Hp, std::min(gained, room));
  float stored = engine::SecurePrefs::GetFloat("tempSecond", 0);
  inst->tempSecond = inst->recoverTime > 0
                         ? static_cast<int>(std::nearbyint(
                               std::fmod(stored + static_cast<float>(elapsed), static_cast<float>(inst->recoverTime))))
                         : 0;
}

void HpRecover::SecondUpdate() {
  // At the maximum the counter freezes with its partial seconds, and counting resumes from there
  // once energy is spent.
  if (Energy() >= hpMax()) return;
  ++tempSecond;
  if (tempSecond > recoverTime) {
    tempSecond -= recoverTime;
    Currency::AddAmount(CurrencyID::Hp, 1);
  }
}

int HpRecover::GetNextRecoverTime() const { return Energy() < hpMax() ? recoverTime - tempSecond : 0; }

int HpRecover::GetFullRecoverTime() const {
  int missing = hpMax() - Energy();
  if (missing <= 0) return 0;
  // The running point needs only its remainder, the others a full period: with 300 seconds per
  // point, 100 counted and 3 points missing, 200 + 300 * 2 = 800.
  return GetNextRecoverTime() + recoverTime * (missing - 1);
}
