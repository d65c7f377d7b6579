// The meta game's saves killed with SIGKILL at random moments. A child process runs the game's own
// code for one operation after another — a task paid, a furniture or clothing choice, a chapter's end
// awards, two shop purchases, a mail claim, a sign-in claim, a monthly gift, a leaderboard
// settlement — each a day apart per round of operations. Before an operation it reports the wallet change it means to
// make, after it (and the plain "metaStep") the operation as saved. After each kill the next launch reads the data back
// as the game does: the wallet holds every saved grant once and the cut operation whole or not at all, the operation's
// own record (claim, purchase count, task) agrees with the wallet, and nothing half-written is left.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/MyCloudTool.h"
#include "Config/ClothingConfig.h"
#include "Config/ConfigManager.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Mail/MailManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "View/Reward/GetRewardView.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/device/date_time.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"
#include "game/support/scoped_time_zone.h"
#include "game/support/song_services.h"
#include "support/kill_round.h"
#include "support/temp_data_dir.h"

namespace fs = std::filesystem;
using engine::DateTime;
using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

constexpr int kKills = 200;

// The wallet the harness keeps account of: the currencies and the booster the shop sells.
constexpr std::array<int, 7> kWalletIds = {1001, 1002, 1003, 1004, 1005, 1006, 3001};
using Wallet = std::array<int, kWalletIds.size()>;

Wallet ReadWallet() {
  Wallet w{};
  for (size_t k = 0; k < kWalletIds.size(); ++k)
    w[k] = kWalletIds[k] == 3001 ? ItemManager::GetItemStatus(103, 3001) : Currency::GetAmount(kWalletIds[k]);
  return w;
}

void Add(Wallet& w, const std::vector<Award>& awards) {
  for (const Award& a : awards) {
    if (a.type != static_cast<int>(AwardType::Currency) && a.type != static_cast<int>(AwardType::MusicItem)) continue;
    for (size_t k = 0; k < kWalletIds.size(); ++k)
      if (kWalletIds[k] == a.id) w[k] += a.count + a.coin;
  }
}

void Add(Wallet& w, int id, int n) { Add(w, {Award(static_cast<int>(AwardType::Currency), id, n, 0)}); }

std::string Text(const Wallet& w) {
  std::string s;
  for (size_t k = 0; k < w.size(); ++k)
    s += (k ? " " : "") + std::to_string(kWalletIds[k]) + ":" + std::to_string(w[k]);
  return s;
}

// What an operation works on and the wallet change it means to make.
struct Plan {
  int subject = 0;
  Wallet delta{};
  bool resets = false;  // the harness starts the task chain again once the operation is saved
};

// Reports through the pipe: the plan before an operation, its phases, and last "saved".
struct Report {
  int32_t op = 0;
  int32_t phase = 0;  // kBegin, 1..6 inside the operation, kSaved
  Plan plan;
};
constexpr int kBegin = 0;
constexpr int kSaved = 7;

// Each round of operations is a day later, and every fifth round skips a day (the monthly gift then
// mails the missed one).
const DateTime kDay0(2026, 3, 2, 12, 0, 0, engine::DateTimeKind::Utc);

// One launch of the game on the data folder: the services the operations stand on, as the launch
// sequence starts them, and the shop screen for the purchases.
struct Launch {
  ScopedTimeZone utc{"UTC"};
  svctest::ServicesScene scene;
  Launch(TempDataDir& data, DateTime now) : scene(data, now) {
    engine::Log::SetEcho(false);
    ConfigManager::InitWordConfig("English");
    Currency::Init();
    MainTask::Init();
    RoomManager::Init();
    RoomManager::inst->SetChapter(101);
    ShopManager::Init();
    viewtest::StartSongServices(scene);
    RankRobotRuleConfig::UseRows({});  // the boards are the player's alone
    MyCloudTool::Instance().Init();
    engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
    MailManager::InitMails();
    for (int i = 0; i < 20 && MailManager::Loading(); ++i) scene.Settle();
    scene.Step(2);
  }
  ShopLittlePackItem* Cell(int rowId) {
    if (!ShopView::Inst) {
      ViewManager::OpenView(ShopView::kPath);
      scene.Step(5);
    }
    if (!ShopView::Inst) return nullptr;
    for (auto* c : ShopView::Inst->gameObject()->GetComponentsInChildren<ShopLittlePackItem>(true))
      if (c->config.id == rowId) return c;
    return nullptr;
  }
  // Until the workers are idle and nothing more comes back (board loads and what they post).
  void Settle() {
    for (int i = 0; i < 30; ++i) {
      scene.eng().workers().WaitIdle();
      if (scene.eng().mainQueue().Drain() == 0) break;
      scene.Step();
    }
  }
  // The reward list an operation opened is closed again, as a player taps it away.
  void CloseReward() {
    if (ViewManager::IsOpenView(GetRewardView::kPath)) ViewManager::HideView(GetRewardView::kPath, false, false);
    scene.Step(2);
  }
};

using Reached = std::function<void(int phase)>;

int Clicks(int rowId) { return SecurePrefs::GetInt(ShopLittlePackItem::ClickKey(rowId), 0); }

const MainTaskConfig* TaskRow(int id) { return MainTaskConfig::GetConfig(id); }

// A save path under test: `plan` picks what the operation works on (`stored` is the subject an
// earlier run of the same operation picked, or nullopt) and what it grants; `act` runs the game's
// code; `recorded` (in the next launch, on the operation's day) says whether the operation's own
// record is stored; `kept` holds for the last saved operation of the case (done on `day`) as long as
// no later one of it has begun.
struct Case {
  const char* name;
  std::function<Plan(Launch&, int cycle, std::optional<int> stored)> plan;
  std::function<void(Launch&, const Plan&, const Reached&)> act;
  std::function<bool(const Plan&, int cycle)> recorded;
  std::function<bool(const Plan&, const DateTime& day)> kept;
};

int ChapterOf(int cycle) { return 101 + cycle % 3; }
// The mails the harness posts carry kOwnMail + round as their chapter.
constexpr int kOwnMail = 100000;

std::optional<DateTime> LastSettled() { return DateTime::Parse(PlayerPrefs::GetString("date_last_settled")); }
int RoomItemOf(int cycle, bool furniture) {
  auto rows = furniture ? RoomManager::inst->GetChapterFurniture().size() : RoomManager::inst->GetChapterCloth().size();
  if (rows == 0) return 0;
  size_t k = static_cast<size_t>(cycle / 2) % rows;
  return furniture ? RoomManager::inst->GetChapterFurniture()[k]->id : RoomManager::inst->GetChapterCloth()[k]->id;
}
int StoredVariant(int subject) {
  int id = subject / 10;
  bool furniture = subject % 10 >= 5;
  auto layout = furniture
                    ? RoomManager::ParseFurnitureLayout(SecurePrefs::GetString(RoomManager::FurnitureKey(id / 1000)))
                    : RoomManager::ParseClothLayout(SecurePrefs::GetString(RoomManager::ClothKey(id / 1000)));
  const int* v = layout.find(id);
  return v ? *v : -1;
}
// Room subjects: id * 10 + 5 + variant for furniture (1 to 3 stored as 6 to 8), id * 10 + variant
// for clothing (0 to 2).
int VariantOf(int subject) { return subject % 10 >= 5 ? subject % 10 - 5 : subject % 10; }

std::optional<DateTime> MonthlyGiftDate() { return DateTime::Parse(SecurePrefs::GetString("Monthly_Gift_Date")); }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"task payment",
       [](Launch&, int, std::optional<int> stored) {
         MainTask& chain = *MainTask::inst;
         Plan p;
         if (stored) {
           p.subject = *stored;
         } else {
           if (chain.taskList.empty() && !chain.IsAllComplete() && chain.chapter < chain.maxChapter &&
               chain.saveHash.size() == chain.allTask.size())
             chain.InitNextTask();
           if (!chain.taskList.empty()) p.subject = chain.taskList.front();
         }
         const MainTaskConfig* row = TaskRow(p.subject);
         if (row && !chain.IsTaskComplete(p.subject) && Currency::GetAmount(CurrencyID::MusicCoin) >= row->cost)
           Add(p.delta, CurrencyID::MusicCoin, -row->cost);
         else if (row && !chain.IsTaskComplete(p.subject))
           p.subject = 0;  // too few coins this round
         p.resets = chain.IsAllComplete() || (p.subject != 0 && chain.chapter == chain.maxChapter &&
                                              chain.saveHash.size() + 1 == chain.allTask.size());
         return p;
       },
       [](Launch&, const Plan& p, const Reached& reached) {
         const MainTaskConfig* row = TaskRow(p.subject);
         if (!row) return;
         if (!MainTask::inst->PayTask(p.subject, row->cost)) return;
         reached(1);
         MainTask::inst->CompleteTaskById(p.subject);
       },
       [](const Plan& p, int) { return MainTask::inst->IsTaskComplete(p.subject); },
       [](const Plan& p, const DateTime&) {
         return p.subject == 0 || p.resets || MainTask::inst->IsTaskComplete(p.subject);
       }},

      {"furniture and clothing choice",
       [](Launch&, int cycle, std::optional<int> stored) {
         Plan p;
         if (stored) {
           p.subject = *stored;
           return p;
         }
         bool furniture = cycle % 2 == 0;
         int id = RoomItemOf(cycle, furniture);
         p.subject = furniture ? id * 10 + 5 + 1 + cycle % 3 : id * 10 + cycle % 3;
         return p;
       },
       [](Launch&, const Plan& p, const Reached& reached) {
         int id = p.subject / 10;
         if (id == 0) return;
         if (p.subject % 10 >= 5) {
           RoomManager::inst->SwitchFurniture(id, VariantOf(p.subject), true);
           reached(1);
           RoomManager::inst->SaveFurnitureData();
         } else {
           RoomManager::inst->SaveClothDataByIndex(id, VariantOf(p.subject));
         }
       },
       [](const Plan& p, int) { return p.subject == 0 || StoredVariant(p.subject) == VariantOf(p.subject); },
       [](const Plan& p, const DateTime&) {
         return p.subject == 0 || StoredVariant(p.subject) == VariantOf(p.subject);
       }},

      {"chapter-end awards",
       [](Launch&, int cycle, std::optional<int>) {
         Plan p;
         p.subject = ChapterOf(cycle);
         if (SecurePrefs::GetInt(RoomView::AwardStateKey(p.subject), 0) != 2)
           Add(p.delta, RoomView::ChapterEndAwards(p.subject));
         return p;
       },
       [](Launch&, const Plan& p, const Reached&) { RoomView::GrantChapterEndAwards(p.subject); },
       [](const Plan& p, int) { return SecurePrefs::GetInt(RoomView::AwardStateKey(p.subject), 0) == 2; },
       [](const Plan&, const DateTime&) { return true; }},  // started afresh when saved: the wallet holds it

      {"diamond shop purchase",
       [](Launch& run, int, std::optional<int> stored) {
         Plan p;
         ShopLittlePackItem* cell = run.Cell(1013);
         if (!cell) return p;
         PayConfig same = cell->config;
         cell->Init(same);  // the day's refill, as the cell's countdown does
         const int price = cell->config.type.size() > 1 ? cell->config.type[1] : 0;
         const int limit = cell->config.PurchaseCount;
         p.subject = stored ? *stored : Clicks(1013) + 1;  // the day's purchase count once it is granted
         if (Clicks(1013) < p.subject && Clicks(1013) < limit && Currency::GetAmount(1001) >= price) {
           Add(p.delta, 1001, -price);
           Add(p.delta, cell->awards);
         } else if (Clicks(1013) < p.subject) {
           p.subject = 0;  // sold out or too few diamonds
         }
         return p;
       },
       [](Launch& run, const Plan& p, const Reached&) {
         if (p.subject == 0 || Clicks(1013) >= p.subject) return;
         run.Cell(1013)->OnBtnClick();
       },
       [](const Plan& p, int) { return p.subject == 0 || Clicks(1013) >= p.subject; },
       [](const Plan&, const DateTime&) { return true; }},  // the next day refills it: the wallet holds it

      {"store purchase",
       [](Launch& run, int cycle, std::optional<int>) {
         Plan p;
         ShopLittlePackItem* cell = run.Cell(1014);
         p.subject = cycle + 1;  // the purchase count once this one is granted
         if (cell && Clicks(1014) < p.subject) Add(p.delta, cell->awards);
         return p;
       },
       [](Launch& run, const Plan& p, const Reached& reached) {
         if (Clicks(1014) >= p.subject) return;
         run.Cell(1014)->OnBtnClick();
         reached(1);
         for (int i = 0; i < 10 && Clicks(1014) < p.subject; ++i) run.scene.Step();
       },
       [](const Plan& p, int) { return Clicks(1014) >= p.subject; },
       [](const Plan& p, const DateTime&) { return Clicks(1014) >= p.subject; }},

      {"mail claim",
       [](Launch&, int cycle, std::optional<int>) {
         Plan p;
         p.subject = kOwnMail + cycle;
         auto& mails = MailManager::Mails();
         // Claimed mails of earlier rounds go, but the last round's stays: it is the claim that the check
         // after a kill in this setup looks for. This round's mail is posted once.
         size_t before = mails.size();
         std::erase_if(mails, [&](const Mail& m) {
           return m.status == 2 && m.chapterId != p.subject && m.chapterId != p.subject - 1;
         });
         if (mails.size() != before) MailManager::SaveNow(false);
         bool posted = std::any_of(mails.begin(), mails.end(), [&](const Mail& m) { return m.chapterId == p.subject; });
         if (!posted)
           MailManager::SaveAlbumSettlementMail(3, p.subject, "1",
                                                {Award(static_cast<int>(AwardType::Currency), 1003, 5, 0),
                                                 Award(static_cast<int>(AwardType::Currency), 1002, 100, 0)},
                                                engine::DateTime::UtcNow().Date());
         std::vector<Mail> open;
         for (const Mail& m : MailManager::Mails())
           if (m.status != 2) open.push_back(m);
         Add(p.delta, MailManager::CombineAwards(open));
         return p;
       },
       [](Launch&, const Plan&, const Reached&) { MailManager::ClaimAll(); },
       [](const Plan& p, int) {
         for (const Mail& m : MailManager::Mails())
           if (m.chapterId == p.subject) return m.status == 2;
         return false;
       },
       [](const Plan& p, const DateTime&) {
         for (const Mail& m : MailManager::Mails())
           if (m.chapterId == p.subject) return m.status == 2;
         return false;
       }},

      {"sign-in claim",
       [](Launch&, int, std::optional<int>) {
         Plan p;
         p.subject = DailyBonusManager::PageDayId();
         if (!DailyBonusManager::ClaimedToday()) Add(p.delta, DailyBonusManager::GetAward(p.subject));
         return p;
       },
       [](Launch&, const Plan& p, const Reached&) { DailyBonusManager::ClaimToday(p.subject); },
       [](const Plan&, int) { return DailyBonusManager::ClaimedToday(); },
       [](const Plan&, const DateTime& day) {
         auto last = DailyBonusManager::LastClaimDate();
         return last && *last >= day.Date();
       }},

      {"monthly gift",
       [](Launch&, int, std::optional<int>) {
         Plan p;
         if (!ShopManager::GiftedToday()) Add(p.delta, ShopManager::inst->monthlyDailyAward);
         return p;
       },
       [](Launch&, const Plan&, const Reached&) {
         ShopManager& shop = *ShopManager::inst;
         Kovrin::SubscribeState card;
         card.productId = shop.MonthlyConfig.product_id;
         card.expireVaild = true;
         card.expireTime =
             (kDay0.AddDays(3000).Ticks() - DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
         shop.InitMonthCard(card);
       },
       [](const Plan&, int) { return ShopManager::GiftedToday(); },
       [](const Plan&, const DateTime& day) {
         auto last = MonthlyGiftDate();
         return last && last->Date() >= day.Date();
       }},

      {"leaderboard settlement",
       [](Launch&, int cycle, std::optional<int>) {
         Plan p;
         p.subject = cycle;
         // The week's hard-mode result of a song, as a play leaves it; the settlement mails it later.
         auto& list = MusicManager::Instance().MusicList;
         if (auto it = list.find(105); it != list.end() && it->second.hardMode) {
           MusicModeInfo hard = *it->second.hardMode;
           hard.SetUnlock(true);
           if (hard.score() < 2000) hard.SetScore(2000);
           if (hard.weekPoint() == 0) {
             hard.SetWeekPoint(900);
             hard.SetWeekStars(3);
           }
         }
         return p;
       },
       [](Launch& run, const Plan&, const Reached& reached) {
         RankingManager::Instance->CheckWeekPoints();
         reached(1);
         run.Settle();
       },
       [](const Plan&, int) { return LastSettled().has_value(); },
       [](const Plan&, const DateTime& day) {
         // Saved once its boards have answered: the settlement is stored whole, no journal left. (A
         // settlement cut short is finished by the next one, whose mails the next claim takes in.)
         auto last = LastSettled();
         return last && last->Date() >= day.Date() && !SecurePrefs::HasKey("rankSettlementJournal");
       }},
  };
  return cases;
}

int CaseOf(int op) { return op % static_cast<int>(Cases().size()); }
int CycleOf(int op) { return op / static_cast<int>(Cases().size()); }
DateTime DayOf(int op) {
  int cycle = CycleOf(op);
  return kDay0.AddDays(cycle + cycle / 5);
}

// One operation: its plan (kept for a run that repeats it), the game's code, then "metaStep" with
// what the harness starts afresh, all reported through `send`.
bool RunOp(Launch& run, int op, const std::function<void(const Report&)>& send) {
  // The day comes: the device clock moves on, and the game's clock with the program's time in one
  // long frame.
  double ahead = (DayOf(op) - StaticUtlis::UtcNow()).TotalSeconds();
  if (ahead > 0) {
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(ahead));
    run.scene.eng().Step(ahead);
  }
  const Case& c = Cases()[static_cast<size_t>(CaseOf(op))];
  std::optional<int> stored;
  std::string kept = PlayerPrefs::GetString("metaPlan");
  std::string prefix = std::to_string(op) + ":";
  if (kept.rfind(prefix, 0) == 0) stored = std::stoi(kept.substr(prefix.size()));
  Plan plan = c.plan(run, CycleOf(op), stored);
  if (!PlayerPrefs::SetString("metaPlan", prefix + std::to_string(plan.subject))) return false;
  send({op, kBegin, plan});
  c.act(run, plan, [&](int phase) { send({op, phase, plan}); });
  send({op, 5, plan});
  run.CloseReward();
  send({op, 6, plan});
  {
    engine::PrefsGroup group;
    if (CaseOf(op) == 2) SecurePrefs::DeleteKey(RoomView::AwardStateKey(plan.subject));
    if (plan.resets) {
      for (int ch = 101; ch <= MainTask::inst->maxChapter; ++ch) SecurePrefs::DeleteKey(MainTask::ProgressKey(ch));
      SecurePrefs::DeleteKey("taskChapter");
      SecurePrefs::DeleteKey("taskNextBatchID");
    }
    if (!PlayerPrefs::SetInt("metaStep", op)) return false;
  }
  if (plan.resets) MainTask::Init();
  send({op, kSaved, plan});
  return true;
}

// The child: operation after operation, each reported through the pipe.
[[noreturn]] void Writer(TempDataDir& data, int report) {
  int op = 0;
  {
    // Where the last run stopped, read before the launch so the launch sees that operation's day.
    engine::Engine probe;
    data.Attach();
    op = PlayerPrefs::GetInt("metaStep", -1) + 1;
    engine::Prefs::Close();
  }
  Launch run(data, DayOf(op));
  auto send = [report](const Report& r) {
    if (write(report, &r, sizeof r) != sizeof r) _exit(6);
  };
  for (;; ++op)
    if (!RunOp(run, op, send)) _exit(7);
}

// The parent's account: the wallet every saved operation left, and the operation under way.
struct Account {
  Wallet expected{};
  int lastSaved = -1;                         // the last operation reported saved
  int absorbed = -1;                          // the grants of operations up to this one are in `expected`
  std::optional<Report> pending;              // the plan of the operation under way
  std::map<int, std::pair<int, Plan>> saved;  // case -> its last saved operation and plan
  std::map<int, int> granting;                // case -> saved operations that changed the wallet
  int settlementMails = 0;                    // settlement mails seen by the launches

  void See(const Report& r) {
    if (r.phase == kBegin) {
      pending = r;
      // A run repeating an operation found granted: whatever it means to grant, nothing more may come.
      if (r.op <= absorbed) pending->plan.delta = {};
    }
    if (r.phase == kSaved) Save(r.op);
  }
  void Absorb(int op) {
    if (op <= absorbed || !pending || pending->op != op) return;
    for (size_t k = 0; k < expected.size(); ++k) expected[k] += pending->plan.delta[k];
    if (pending->plan.delta != Wallet{}) ++granting[CaseOf(op)];
    pending->plan.delta = {};
    absorbed = op;
  }
  void Save(int op) {
    Absorb(op);
    lastSaved = op;
    if (pending && pending->op == op) saved[CaseOf(op)] = {op, pending->plan};
    pending.reset();
  }
};

// The next launch after a kill: everything reads back clean and agrees with the account.
void CheckRestart(TempDataDir& data, Account& acc, int round) {
  SCOPED_TRACE("round " + std::to_string(round));
  int stored = 0;
  {
    engine::Engine probe;
    data.Attach();
    stored = PlayerPrefs::GetInt("metaStep", -1);
    engine::Prefs::Close();
  }
  ASSERT_GE(stored, acc.lastSaved) << "an operation reported saved was lost";
  ASSERT_LE(stored, acc.lastSaved + 1);
  if (stored > acc.lastSaved) acc.Save(stored);  // saved, killed before it said so

  Launch run(data, DayOf(stored + 1));
  EXPECT_FALSE(engine::Log::Contains("damaged"));
  EXPECT_FALSE(engine::Log::Contains("not a list of mails"));
  EXPECT_FALSE(engine::Log::Contains("cannot write"));
  const Wallet now = ReadWallet();

  // The operation under way is granted whole or not at all, and its record says which.
  if (acc.pending && acc.pending->op == stored + 1) {
    const Report& p = *acc.pending;
    const Case& c = Cases()[static_cast<size_t>(CaseOf(p.op))];
    SCOPED_TRACE(std::string("cut in ") + c.name + ", operation " + std::to_string(p.op));
    Wallet granted = acc.expected;
    for (size_t k = 0; k < granted.size(); ++k) granted[k] += p.plan.delta[k];
    bool applied = now == granted && p.plan.delta != Wallet{};
    EXPECT_TRUE(applied || now == acc.expected)
        << "wallet " << Text(now) << ", saved " << Text(acc.expected) << ", with the cut operation " << Text(granted);
    if (p.plan.delta != Wallet{}) {
      EXPECT_EQ(c.recorded(p.plan, CycleOf(p.op)), applied) << "its record disagrees with the wallet";
    }
    if (applied) acc.Absorb(p.op);
  } else {
    EXPECT_EQ(now, acc.expected) << "wallet " << Text(now) << ", saved " << Text(acc.expected);
  }

  // The last saved operation of every case still stands.
  for (const auto& [k, last] : acc.saved) {
    if (acc.pending && CaseOf(acc.pending->op) == k && acc.pending->op > last.first) continue;
    EXPECT_TRUE(Cases()[static_cast<size_t>(k)].kept(last.second, DayOf(last.first)))
        << Cases()[static_cast<size_t>(k)].name << ", operation " << last.first << " was lost";
  }

  // The monthly gift mails each missed day once, a settlement each board and period once.
  std::set<std::string> days;
  std::set<std::tuple<int, int, int64_t>> boards;
  for (const Mail& m : MailManager::Mails()) {
    if (m.mailId == 5) {
      EXPECT_TRUE(days.insert(m.dateTime.value_or("")).second) << "a second mail for " << m.dateTime.value_or("");
    } else if (m.chapterId < kOwnMail) {
      EXPECT_TRUE(boards.insert({m.mailId, m.chapterId, m.time.Ticks()}).second)
          << "a second settlement mail " << m.mailId << " of " << m.chapterId << " sent " << m.time.ToInvariantString();
      ++acc.settlementMails;
    }
  }
  // A mailbox change cut short was finished by the launch.
  EXPECT_FALSE(SecurePrefs::HasKey(MailManager::kJournalKey));
}

}  // namespace

TEST(MetaSaveKillHarness, RandomKillsInTheMetaGameLoseNothingAndGrantNothingTwice) {
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 40);

  std::unique_ptr<TempDataDir> data;
  Account acc;
  {
    engine::Engine eng;
    data = std::make_unique<TempDataDir>(svctest::Android());
    engine::Prefs::Close();
  }
  {
    Launch first(*data, DayOf(0));  // the first launch: the wallet's starting balances
    acc.expected = ReadWallet();
  }
  for (int round = 0; round < kKills && !testing::Test::HasFailure(); ++round) {
    ASSERT_TRUE(killtest::KillRound<Report>([&](int fd) { Writer(*data, fd); }, reportsBeforeKill(rng),
                                            [&](const Report& r) { acc.See(r); }, 30'000));
    CheckRestart(*data, acc, round);
  }
  EXPECT_GT(acc.lastSaved, kKills) << "the writers got well into their work";
  EXPECT_GT(acc.settlementMails, 0) << "no settlement ever mailed its awards";
  std::set<int> casesSaved;
  for (const auto& [k, last] : acc.saved) casesSaved.insert(k);
  EXPECT_EQ(casesSaved.size(), Cases().size()) << "every case was saved at least once";
  for (size_t k = 0; k < Cases().size(); ++k) {
    std::string name = Cases()[k].name;
    if (name == "furniture and clothing choice" || name == "leaderboard settlement") continue;  // no wallet change
    EXPECT_GE(acc.granting[static_cast<int>(k)], 5) << Cases()[k].name << " changed the wallet too rarely";
  }

  // A round of every operation more, then nothing half-written is left and nothing kept aside.
  {
    Launch run(*data, DayOf(acc.lastSaved + 1));
    for (int op = PlayerPrefs::GetInt("metaStep", -1) + 1, end = op + static_cast<int>(Cases().size()); op < end; ++op)
      ASSERT_TRUE(RunOp(run, op, [&](const Report& r) { acc.See(r); }));
    EXPECT_EQ(ReadWallet(), acc.expected);
    EXPECT_FALSE(SecurePrefs::HasKey("rankSettlementJournal"));
  }
  std::set<std::string> halfWritten;
  for (const auto& e : fs::recursive_directory_iterator(data->path())) {
    std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    if (name.find(".new-") != std::string::npos || name[0] == '.') halfWritten.insert(name);
  }
  EXPECT_TRUE(halfWritten.empty()) << halfWritten.size() << " such as " << *halfWritten.begin();
}

namespace {

std::map<int, int> SettlementMails() {
  std::map<int, int> n;
  for (const Mail& m : MailManager::Mails())
    if (m.chapterId < kOwnMail) ++n[m.mailId];
  return n;
}

}  // namespace

TEST(MetaSaveKill, ASettlementCutBeforeItsBoardsAnswerIsSettledOnceByTheNextLaunch) {
  std::unique_ptr<TempDataDir> data;
  {
    engine::Engine eng;
    data = std::make_unique<TempDataDir>(svctest::Android());
    engine::Prefs::Close();
  }
  // A Wednesday, then the Wednesday after: a week has passed and a period ended on the Monday.
  const DateTime first(2026, 3, 4, 12, 0, 0, engine::DateTimeKind::Utc);
  const DateTime next = first.AddDays(7);
  {
    Launch run(*data, first);
    RankingManager::Instance->CheckWeekPoints();
    run.Settle();
    MusicModeInfo hard = *MusicManager::Instance().MusicList.at(105).hardMode;
    hard.SetUnlock(true);
    hard.SetScore(2000);
    hard.SetWeekPoint(900);
    hard.SetWeekStars(3);
  }
  // The settlement starts and the program is killed before any board has answered.
  ASSERT_TRUE(killtest::KillRound(
      [&](int report) {
        Launch run(*data, next);
        RankingManager::Instance->CheckWeekPoints();
        const int started = SettlementMails().empty() ? 1 : 0;
        if (write(report, &started, sizeof started) != sizeof started) _exit(6);
        pause();
        _exit(7);
      },
      1, [](int started) { EXPECT_EQ(started, 1) << "the boards answered before the kill"; }, 30'000));
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "the launch after" : "one more");
    Launch run(*data, next.AddMinutes(5 + launch));
    RankingManager::Instance->CheckWeekPoints();
    run.Settle();
    // Song week, album week and song period boards: each settled once, with the past week's points.
    EXPECT_EQ(SettlementMails(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    for (const Mail& m : MailManager::Mails())
      if (m.mailId == 1) {
        EXPECT_EQ(m.levelId, (std::vector<int32_t>{105}));
      }
    EXPECT_EQ(MusicManager::Instance().MusicList.at(105).hardMode->weekPoint(), 0);
    EXPECT_FALSE(SecurePrefs::HasKey("rankSettlementJournal"));
  }
}
