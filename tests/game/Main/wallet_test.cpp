/*
 * Balances, lock flags and item counters are changed through Currency and ItemManager, then
 * checked in three places: the value read back, the stored preference and the messages sent out.
 * The fixture collects currency change events in a list and reads analytics from the simulated
 * host's recorded calls. Some tests write to the store directly, which shows when the wallet
 * trusts the store over its table. Expected amounts build on the starting balances, so they depend
 * on the order of calls within a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ItemManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/Runtime/sdk_test_support.h"

namespace {

// A fresh data folder and the Android channel, so analytics reach the simulated host.
struct Wallet : ::testing::Test {
  // Declared first, so the engine exists before SetUp creates the listener object and is destroyed
  // after the other members.
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  std::vector<std::string> changes;
  engine::GameObject* owner = nullptr;

  void SetUp() override {
    owner = engine::GameObject::Create("listener");
    // Records the currency's name for each change. An argument that is not a string is kept as
    // "?", so it fails a list comparison instead of being dereferenced as null.
    EventManager::AddListener(
        EventName::change_currency,
        [this](ArgPtr a) { changes.push_back(ArgAs<StringArg>(a) ? ArgAs<StringArg>(a)->value : "?"); }, owner);
    Currency::Init();
  }
  // The "obtain" events sent so far, as their data objects.
  std::vector<nlohmann::json> Obtains() {
    std::vector<nlohmann::json> out;
    // Other tracked events share the same call, so each payload is parsed and filtered by its
    // event name. The order of sending is kept.
    for (auto& c : e.host().CallsTo("track")) {
      auto j = nlohmann::json::parse(c.payload);
      if (j["eventName"] == "obtain") out.push_back(j["data"]);
    }
    return out;
  }
};

TEST_F(Wallet, FreshInstallStoresEveryStartingBalance) {
  for (auto [id, name, start] : {std::tuple{1001, "Diamond", 50},
                                 {1002, "Cash", 500},
                                 {1004, "NoteMaterial", 0},
                                 {6001, "RemoveAD", 0},
                                 {7001, "Hp", 30}}) {
    // Three checks per currency: the amount in memory, the presence of the key and the stored
    // number. The key check matters for the zero balances, where a missing key could also read as
    // 0.
    EXPECT_EQ(Currency::GetAmount(id), start) << name;
    EXPECT_TRUE(engine::SecurePrefs::HasKey(std::string("Currency") + name)) << name;
    EXPECT_EQ(engine::SecurePrefs::GetInt(std::string("Currency") + name), start) << name;
  }
  // Skins and avatars are not wallet items.
  EXPECT_FALSE(Currency::amount().count(2001));
  EXPECT_FALSE(Currency::amount().count(8007));
  // A stored balance wins over the table on the next start.
  engine::SecurePrefs::SetInt("CurrencyDiamond", 7);
  // A second Init stands for the next start: it must pick up the stored 7 and not put back the
  // table's 50.
  Currency::Init();
  EXPECT_EQ(Currency::GetAmount(1001), 7);
}

TEST_F(Wallet, EveryChangeIsStoredAndAnnouncedOnce) {
  // Of the seven calls up to the check of the list, only the first two change anything: 500 + 25 =
  // 525, then 525 - 525 = 0. Taking the exact balance is allowed. Zero and negative amounts are
  // refused in both directions, so adding -5 is no way to subtract.
  Currency::AddAmount(CurrencyID::Cash, 25);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Cash), 525);
  EXPECT_TRUE(Currency::SubAmount(CurrencyID::Cash, 525));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Cash), 0);
  EXPECT_EQ(engine::SecurePrefs::GetInt("CurrencyCash"), 0);
  EXPECT_FALSE(Currency::SubAmount(CurrencyID::Cash, 1));  // would go below 0
  Currency::AddAmount(CurrencyID::Cash, 0);
  Currency::AddAmount(CurrencyID::Cash, -5);
  EXPECT_FALSE(Currency::SubAmount(CurrencyID::Cash, 0));
  EXPECT_FALSE(Currency::SubAmount(CurrencyID::Cash, -3));
  // Two entries for two successful changes: refused calls announce nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Cash", "Cash"}));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Cash), 0);
}

TEST_F(Wallet, ChangesReadTheStoreAndSaturate) {
  // Another writer changed the stored balance: the next add starts from the store, not the table.
  engine::SecurePrefs::SetInt("CurrencyDiamond", 100);
  // Gives 100 + 1 = 101; starting from the table's 50 would give 51.
  Currency::AddAmount(CurrencyID::Diamond, 1);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), 101);
  // 101 + INT_MAX does not fit in an int, so the balance stops at INT_MAX. The next add starts
  // from that limit and must stay there, in the store as well.
  Currency::AddAmount(CurrencyID::Diamond, INT_MAX);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), INT_MAX);
  Currency::AddAmount(CurrencyID::Diamond, INT_MAX);
  EXPECT_EQ(engine::SecurePrefs::GetInt("CurrencyDiamond"), INT_MAX);
  // A negative stored value (damaged store) counts as 0.
  engine::SecurePrefs::SetInt("CurrencyCash", -40);
  // With -40 read as 0, taking 1 is refused and adding 3 gives 3, not -37.
  EXPECT_FALSE(Currency::SubAmount(CurrencyID::Cash, 1));
  Currency::AddAmount(CurrencyID::Cash, 3);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Cash), 3);
}

TEST_F(Wallet, IdsOutsideTheWalletChangeNothing) {
  // Cleared first, so the message found below can only come from this test's calls.
  engine::Log::Clear();
  EXPECT_EQ(Currency::GetAmount(2001), 0);
  EXPECT_TRUE(engine::Log::Contains("not find currencyID:2001"));
  Currency::AddAmount(2001, 5);
  EXPECT_FALSE(Currency::SubAmount(2001, 5));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Currency::NameToID("Cash"), 1002);
  EXPECT_EQ(Currency::IDtoName(1003), "MusicCoin");
}

// The first argument picks the meaning of the result: a balance for 101, a lock flag for 102 and
// 108 where 1 is locked and 0 unlocked, and -1 for varieties without a status here.
TEST_F(Wallet, StatusByVariety) {
  EXPECT_EQ(ItemManager::GetItemStatus(101, 1001), 50);
  EXPECT_EQ(ItemManager::GetItemStatus(102, 2002), 1);  // never stored: locked
  engine::PlayerPrefs::SetInt("2002Lock", 0);
  EXPECT_EQ(ItemManager::GetItemStatus(102, 2002), 0);
  engine::PlayerPrefs::SetInt("8007Lock", 1);
  EXPECT_EQ(ItemManager::GetItemStatus(108, 8007), 0);  // the default avatar is always unlocked
  EXPECT_EQ(ItemManager::GetItemStatus(108, 8003), 1);
  // The status is -1 although the wallet holds 30 of this item, so its balance has to be read
  // through Currency.
  EXPECT_EQ(ItemManager::GetItemStatus(107, 7001), -1);
  EXPECT_EQ(Currency::GetAmount(7001), 30);
  EXPECT_EQ(ItemManager::GetItemStatus(104, 4001), -1);
}

TEST_F(Wallet, MusicItemFirstGrantCountsTheImplicitOne) {
  EXPECT_FALSE(engine::SecurePrefs::HasKey("3001"));
  ItemManager::AddItemStatus(103, 3001, 2, "商城");
  EXPECT_EQ(engine::SecurePrefs::GetInt("3001"), 3);  // the read inside the grant stored 1 first
  ItemManager::AddItemStatus(103, 3001, 2, "商城");
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3001), 5);
  // A counter read before the first grant already holds the 1.
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3002), 1);
  // The read above stored the 1, so this grant gives 1 + 4 = 5, the same rule as 3001 with 1 + 2 =
  // 3.
  ItemManager::AddItemStatus(103, 3002, 4, "邮箱");
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3002), 5);
  // Three grants, three events: the status reads in between send none. The number reported is the
  // amount granted, 2 for the first, and not the new total of 3.
  ASSERT_EQ(Obtains().size(), 3u);
  EXPECT_EQ(Obtains()[0], nlohmann::json({{"name", "Booster_101"}, {"num", 2}, {"scence", "商城"}}));
}

TEST_F(Wallet, GrantsAndTheirAnalytics) {
  // One grant and the event expected from it. `reportedNum` is separate from `num` because a skin
  // granted with lock flag 0 is reported as 1 item.
  struct Case {
    int variety, id, num;
    bool obtain;
    int reportedNum;
  };
  const Case cases[] = {
      {101, 1001, 5, true, 5},  {101, 1004, 2, true, 2},   {101, 1005, 7, false, 0}, {101, 1006, 7, false, 0},
      {107, 7001, 3, true, 3},  {102, 2003, 0, true, 1},   {108, 8004, 0, false, 0}, {104, 4001, 1, false, 0},
      {106, 6001, 1, false, 0}, {111, 11001, 1, false, 0},
  };
  for (const Case& c : cases) {
    // Drops the events of earlier cases, so each count covers one grant.
    e.host().ClearCalls();
    ItemManager::AddItemStatus(c.variety, c.id, c.num, "章节奖励");
    auto sent = Obtains();
    // Stops the test on a wrong count, which keeps the access to the first event below within
    // range.
    ASSERT_EQ(sent.size(), c.obtain ? 1u : 0u) << c.id;
    if (c.obtain) {
      EXPECT_EQ(sent[0]["num"], c.reportedNum) << c.id;
    }
  }
  // The rows add up on the starting balances: 50 + 5 = 55 and 30 + 3 = 33. Item 1005 gets its 7
  // although no event is sent for it.
  EXPECT_EQ(Currency::GetAmount(1001), 55);
  EXPECT_EQ(Currency::GetAmount(1005), 7);
  EXPECT_EQ(Currency::GetAmount(7001), 33);
  EXPECT_EQ(Currency::GetAmount(6001), 0);  // the ad-removal item changes only through the wallet
  EXPECT_EQ(ItemManager::GetItemStatus(102, 2003), 0);
  EXPECT_EQ(ItemManager::GetItemStatus(108, 8004), 0);
  // A grant with 1 locks the skin again after the table's grant with 0 had unlocked it.
  ItemManager::AddItemStatus(102, 2003, 1, "商城");  // num is the new lock flag
  EXPECT_EQ(ItemManager::GetItemStatus(102, 2003), 1);
}

TEST_F(Wallet, IconsComeFromTheItemAtlases) {
  EXPECT_NE(ItemManager::GetItemIcon(1001), nullptr);
  EXPECT_NE(ItemManager::GetItemIcon(8005), nullptr);
  EXPECT_NE(ItemManager::GetItemIcon(2004), nullptr);
  // An id without an item gives null, so callers have to check the result.
  EXPECT_EQ(ItemManager::GetItemIcon(424242), nullptr);
}

}  // namespace
