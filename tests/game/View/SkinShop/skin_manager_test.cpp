/*
 * Checks how SkinManager picks, counts and switches skins, with small fake views in place of the
 * play field and the skin shop. Init builds the currency group from the skin table and the stored
 * lock flags. DownloadSkin then makes the switch: it drops the old skin's pools, saves the new id,
 * tells the live play view and sends the refresh events. The fakes are reached through LiveView,
 * so a test has to register them before the switch.
 */
#include <gtest/gtest.h>

#include "Base/ObjectPool.h"
#include "View/SkinShop/SkinManager.h"
#include "View/SkinShop/SkinViewCalls.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

SkinConfig Skin(int id, const std::string& method) {
  SkinConfig row;
  row.SkinId = id;
  row.PurchaseMethod = method;
  return row;
}

// Each call is noted with the skin selected at that moment, so the log shows both the order of the
// calls and on which side of the change they came.
struct FakePlay : engine::Component, ISkinnedPlayView {
  std::vector<std::string> calls;
  void RemoveSkinEffects() override { calls.push_back("remove " + std::to_string(SkinManager::selectedSkinId())); }
  void ApplySelectedSkin() override { calls.push_back("apply " + std::to_string(SkinManager::selectedSkinId())); }
};

struct FakeSkinShop : engine::Component, ISkinShopView {
  int chosen = 0;
  int ChosenSkinId() const override { return chosen; }
};

struct Skins : ::testing::Test {
  svctest::ServicesScene scene;
  std::vector<int> Group() {
    std::vector<int> ids;
    for (const auto& row : SkinManager::unlockByCash()) ids.push_back(row.SkinId);
    return ids;
  }
};

}  // namespace

TEST_F(Skins, NothingStoredSelectsTheFirstSkin) {
  EXPECT_EQ(SkinManager::selectedSkinId(), 2001);
  SkinManager::Init();
  EXPECT_EQ(SkinManager::usingSkin(), 2001);
  EXPECT_TRUE(SkinManager::IsUnlocked(2001));
  EXPECT_FALSE(SkinManager::IsUnlocked(2002));
}

TEST_F(Skins, TheCurrencyGroupAndTheCountOfUnlockedSkinsFollowTheLockFlags) {
  // The method "102" names no currency, so 2004 stays out of the group even though its flag says
  // it is granted.
  SkinConfig::UseRows({Skin(2001, "0"), Skin(2002, "1002;5000"), Skin(2003, "1004;30"), Skin(2004, "102")});
  PlayerPrefs::SetInt("2004Lock", 0);  // granted
  PlayerPrefs::SetInt("2002Lock", 1);  // locked, as stored
  SkinManager::Init();
  EXPECT_EQ(Group(), (std::vector<int>{2001, 2002, 2003}));
  EXPECT_EQ(SkinManager::unlockByCashCount(), 2);
  // The group and the count are static and outlive the first Init; they must be rebuilt, not added
  // to, or the group would hold six rows.
  SkinManager::Init();  // a second start counts afresh
  EXPECT_EQ(SkinManager::unlockByCashCount(), 2);
  EXPECT_EQ(Group().size(), 3u);
}

TEST_F(Skins, ASwitchDropsTheOldSkinsPoolsAndAppliesTheNewOne) {
  for (const std::string& path : SkinManager::PoolPaths(2001)) {
    if (!engine::Templates::Has(path))  // a stand-in where the play's own skin templates are not built
      engine::Templates::Register(path, [](engine::Transform* p) { return engine::GameObject::Create("Tile", p); });
    ObjectPool::AddNewPool(path);
    ASSERT_TRUE(ObjectPool::Contains(path)) << path;
  }
  auto* play = engine::GameObject::Create("PianoGameView")->AddComponent<FakePlay>();
  LiveView<ISkinnedPlayView>::Set(play);
  SkinManager::Init();
  auto statuses = scene.Count("DownloadingStatus");
  auto refreshes = scene.Count("RefreshSkinShopView");
  // The switch is complete when the call returns: the checks below follow without a frame in
  // between.
  SkinManager::DownloadSkin(2002);
  for (const std::string& path : SkinManager::PoolPaths(2001)) EXPECT_FALSE(ObjectPool::Contains(path)) << path;
  EXPECT_EQ(SkinManager::selectedSkinId(), 2002);
  EXPECT_EQ(SecurePrefs::GetInt("selectedSkinId"), 2002);
  EXPECT_EQ(SkinManager::usingSkin(), 2002);
  // Effects are removed while 2001 is still selected and applied once 2002 is, so each step works
  // on the right skin.
  EXPECT_EQ(play->calls, (std::vector<std::string>{"remove 2001", "apply 2002"}));
  EXPECT_EQ(*statuses, 3);
  EXPECT_EQ(*refreshes, 1);
  EXPECT_TRUE(SkinManager::downloadingSkin().empty());
  EXPECT_FALSE(SkinManager::downloading());
}

// With a skin shop registered, a skin that finishes downloading is put to use only if it is the
// one chosen there. Without such a view, as in the test above, the switch happens regardless.
TEST_F(Skins, TheSwitchFollowsTheSkinShopsChoice) {
  auto* shop = engine::GameObject::Create("SkinShopView")->AddComponent<FakeSkinShop>();
  shop->chosen = 2003;
  LiveView<ISkinShopView>::Set(shop);
  SkinManager::Init();
  SkinManager::DownloadSkin(2002);  // not the chosen skin
  EXPECT_EQ(SkinManager::selectedSkinId(), 2001);
  SkinManager::DownloadSkin(2003);
  EXPECT_EQ(SkinManager::selectedSkinId(), 2003);
}
