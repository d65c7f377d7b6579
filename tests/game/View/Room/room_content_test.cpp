#include <gtest/gtest.h>

#include "Base/AssetManager.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Role/RoleArt.h"
#include "View/Room/RobotSwap.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "game/View/Room/room_scene.h"

using roomtest::RoomScene;

// Everything the tables name is in the built content: each key in its room as an image or a model
// parent, each variant's sprite or model (and a model's icons), each dirt's parent and template, each outfit's
// attachment and each dirt slot of the tasks on the chapter's character.
TEST(RoomContent, EveryNameTheTablesUseResolvesInTheBuiltRoomsAndCharacters) {
  RoomScene s;
  for (int chapter : {101, 102, 103}) {
    engine::GameObject* room =
        engine::Templates::Instantiate(RoomView::RoomTemplatePath(chapter), s.canvas->transform());
    ASSERT_NE(room, nullptr) << chapter;
    auto skeleton = RoleArt::Character(chapter);
    ASSERT_NE(skeleton, nullptr);
    for (const FurnitureConfig& f : FurnitureConfig::GetAllConfigs()) {
      if (f.id / 1000 != chapter) continue;
      auto keys = NumParse::Split(f.skin_pos, ';', true);
      auto icons = NumParse::Split(f.icon, ';', true);
      for (size_t k = 0; k < keys.size(); ++k) {
        bool model = !f.prefab.empty();
        int found = 0;
        std::function<void(engine::Transform*)> scan = [&](engine::Transform* t) {
          for (engine::Transform* c : t->children()) {
            auto parts = NumParse::Split(c->gameObject()->name(), '_', false);
            if (parts.size() > 1 && parts[1] == keys[k] && parts[0] == (model ? "prefab" : "pos")) ++found;
            scan(c);
          }
        };
        scan(room->transform());
        EXPECT_EQ(found, 1) << chapter << " key " << keys[k];
        for (int v = 1; v <= 3; ++v) {
          if (model) {
            EXPECT_TRUE(engine::Templates::Has(RoomView::ModelPath(chapter, f.prefab + std::to_string(v))))
                << f.prefab << v;
            // The choice and the task list show a model's variants by their icons.
            EXPECT_NE(RoomView::LoadSprite(chapter, icons[0], v), nullptr) << "icon " << icons[0] << v;
          } else {
            EXPECT_NE(RoomView::LoadSprite(chapter, icons[k], v), nullptr) << icons[k] << v;
          }
        }
      }
      for (const std::string& dirt : f.dirty) {
        auto parts = NumParse::Split(dirt, '_', false);
        EXPECT_NE(room->transform()->Find(parts[1]), nullptr) << dirt;
        EXPECT_TRUE(engine::Templates::Has(RoomView::DirtPath(chapter, dirt))) << dirt;
      }
    }
    for (const ClothingConfig& c : ClothingConfig::GetAllConfigs()) {
      if (c.id / 1000 != chapter) continue;
      auto slots = NumParse::Split(c.slot_name, '/', true);
      auto groups = NumParse::Split(c.attach_name, '/', true);
      for (size_t i = 0; i < slots.size(); ++i) {
        int slot = skeleton->FindSlotIndex(slots[i]);
        ASSERT_GE(slot, 0) << slots[i];
        for (const std::string& a : NumParse::Split(groups[i], ';', true)) {
          if (a == "--") continue;
          EXPECT_NE(skeleton->defaultSkin()->GetAttachment(slot, a), nullptr) << c.id << " " << a;
        }
      }
    }
    for (const MainTaskConfig& t : MainTaskConfig::GetAllConfigs())
      if (t.chapter == chapter && t.taskType == 4) {
        auto parts = NumParse::Split(t.anim_node, ';', true);
        int slot = skeleton->FindSlotIndex(parts[0]);
        ASSERT_GE(slot, 0) << t.id;
        EXPECT_NE(skeleton->defaultSkin()->GetAttachment(slot, parts[1]), nullptr) << t.id;
      }
    EXPECT_TRUE(engine::Templates::Has(RoleArt::CharacterTemplate(chapter)));
    engine::DestroyImmediate(room);
  }
}

TEST(RoomContent, TheRobotShuttlesBetweenItsEndsAndTheShipTakesOffOnce) {
  RoomScene s;
  engine::PlayerPrefs::SetBool("furnitureState103_13", true);
  s.Open(103);
  RobotSwap* robot = s.view->robotSwap.Get();
  ASSERT_NE(robot, nullptr);
  engine::RectTransform* r = robot->target.Get();
  // Variant 1 (the table's first): 0.25 s, then 3 s to the far end, 1.25 s there, 3 s back.
  robot->Swap(1);
  EXPECT_TRUE(r->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(r->GetChild(2)->gameObject()->activeSelf());
  EXPECT_EQ(r->GetChild(0)->localScale().x, -1);
  s.Seconds(3.3f);
  EXPECT_NEAR(r->anchoredPosition().x, 318.4f, 0.5);
  s.Seconds(1.0f);
  EXPECT_NEAR(r->anchoredPosition().x, 318.4f, 0.5) << "waiting at the end";
  s.Seconds(0.6f);
  EXPECT_LT(r->anchoredPosition().x, 318.4f);
  // Paused, it stays where it is; a preview (SaveIndex) stands still.
  robot->Pause();
  engine::Vector2 held = r->anchoredPosition();
  s.Seconds(2);
  EXPECT_EQ(r->anchoredPosition(), held);
  robot->SaveIndex(2);
  s.Seconds(2);
  EXPECT_EQ(r->anchoredPosition(), held);
  EXPECT_TRUE(r->GetChild(1)->gameObject()->activeSelf());
  // The ship plays its take-off once, then loops its flight while it shuttles.
  robot->Swap(3);
  auto* ship = robot->skeletons[2].Get();
  EXPECT_EQ(ship->state()->GetCurrent(0)->name(), "qifei飞船01");
  s.Seconds(1.4f);
  EXPECT_EQ(ship->state()->GetCurrent(0)->name(), "xunhuan飞船02");
  EXPECT_TRUE(ship->state()->GetCurrent(0)->loop);
  EXPECT_NE(r->anchoredPosition(), held);
}
