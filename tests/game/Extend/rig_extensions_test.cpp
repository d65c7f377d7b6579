/*
 * Drives RigExtensions on a real SkeletonGraphic and checks what the skeleton shows afterwards.
 * The fixture loads one skeleton from the JSON beside this source and starts it on a looping idle;
 * the tests then switch animations, slots, skins or textures and step the engine by hand, so
 * timing is counted in frames of 1/60 s. The last test needs no skeleton: it writes an atlas page
 * to a temporary folder and cuts a region out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Extend/RigExtensions.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/skeleton_data.h"
#include "png_bytes.h"
#include "support/temp_data_dir.h"

using namespace engine;

namespace {

// The path is built from __FILE__, so the working directory does not matter. A failed parse is
// reported with its message, but the null result is still returned to the fixture.
std::shared_ptr<SkeletonData> Role() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "role103.json");
  std::stringstream s;
  s << in.rdbuf();
  std::string err;
  auto d = SkeletonData::FromJson(s.str(), &err);
  EXPECT_TRUE(d) << err;
  return d;
}

// Members are built in the order declared, so the engine exists before the data folder and the
// skeleton, and is destroyed after them.
struct RigTest : ::testing::Test {
  Engine eng;
  TempDataDir dataDir;
  std::shared_ptr<SkeletonData> data = Role();
  SkeletonGraphic* rig = nullptr;
  void SetUp() override {
    rig = GameObject::Create("role103(Clone)")->AddComponent<SkeletonGraphic>();
    rig->Initialize(data, "idle", true);
  }
  // Falls back to a fixed text when the slot holds no attachment, so a test can check an emptied
  // slot without dereferencing null.
  std::string Shown(const char* slot) const {
    auto& a = rig->skeleton()->FindSlot(slot)->attachment();
    return a ? a->name() : "";
  }
  std::string Current() const { return rig->state()->GetCurrent(0)->name(); }
};

TEST_F(RigTest, SameLoopIsLeftAloneAndSuccessRunsOnceOnCompletion) {
  auto entry = rig->state()->GetCurrent(0);
  int runs = 0;
  RigExtensions::PlayAnimation(rig, "idle", true, [&] { ++runs; });
  EXPECT_EQ(rig->state()->GetCurrent(0), entry);  // not restarted
  // 130 frames are about 2.2 s of the idle loop that was already running.
  eng.StepFrames(130);
  EXPECT_EQ(runs, 0);  // and its completion never runs

  RigExtensions::PlayAnimation(rig, "walk", true, [&] { ++runs; });
  // 0.5 s, still inside the first 0.6 s pass of walk.
  eng.StepFrames(30);
  EXPECT_EQ(runs, 0);
  eng.StepFrames(10);  // 0.67 s: the first pass of 0.6 s ended
  EXPECT_EQ(runs, 1);
  // Two more seconds bring further passes of the loop to an end; a handler left attached would
  // count them.
  eng.StepFrames(120);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig->state()->Complete.size(), 0u);  // the handler let go
}

// The clothes are put back by the animation that follows openArms, not by openArms itself. Each
// case feeds three chosen indexes and names the attachment expected per slot: daoju index 1 must
// show daoju_3, for example. The last two cases share the indexes 3, 3, 3 and differ in the saved
// glove flag, which alone decides whether shoulian_L1 comes back.
TEST_F(RigTest, LeavingOpenArmsPutsTheClothingBack) {
  struct Case {
    int daoju, glove, arm;
    bool gloveFlag;
    const char *wantDaoju, *wantGlove, *wantArm;
  } cases[] = {
      {0, 0, 0, false, "daoju_2", "shoulian_L2", "dabi_L1"},
      {1, 1, 1, false, "daoju_3", "shoulian_L3", "dabi_L1"},
      {2, 2, 2, false, "daoju_1", "shoulian_L4", ""},
      {3, 3, 3, true, "", "shoulian_L1", ""},
      {3, 3, 3, false, "", "", ""},
  };
  auto& src = eng.Service<RigClothingSource>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wantDaoju);
    // The case is captured by value, so the callback stored in the service does not refer to the
    // loop variable. Ids other than 103003 and 103006 get the arm index.
    src.getClothIndex = [c](int id) { return id == 103003 ? c.daoju : id == 103006 ? c.glove : c.arm; };
    PlayerPrefs::SetBool("role103(Clone)_role_body_shoulian_L1", c.gloveFlag);
    // The previous case left xiuzi_L1 hidden and the other slots changed; without this reset the
    // check after openArms would see those leftovers.
    rig->skeleton()->SetSlotsToSetupPose();
    RigExtensions::PlayAnimation(rig, "openArms", false, nullptr);
    EXPECT_EQ(Shown("xiuzi_L1"), "xiuzi_L1");  // starting openArms changes nothing
    RigExtensions::PlayAnimation(rig, "idle", true, nullptr);
    EXPECT_EQ(Shown("daoju"), c.wantDaoju);
    EXPECT_EQ(Shown("shoulian_L1"), c.wantGlove);
    EXPECT_EQ(Shown("xiuzi_L1"), "");
    EXPECT_EQ(Shown("dabi_L1"), c.wantArm);
  }
}

// No getClothIndex is set here, and the engine is new for each test, so nothing carries over from
// the table test. The log is cleared first so that the search finds this test's message.
TEST_F(RigTest, WithoutARoomStateClothingReadsAsNoneChosen) {
  Log::SetEcho(false);
  Log::Clear();
  RigExtensions::PlayAnimation(rig, "openArms", false, nullptr);
  RigExtensions::PlayAnimation(rig, "walk", true, nullptr);
  EXPECT_EQ(Shown("daoju"), "");
  EXPECT_TRUE(Log::Contains("clothing 103003 reads as none chosen"));
  Log::SetEcho(true);
}

TEST_F(RigTest, ChainsPlayEachOnceThenTheEndLooped) {
  bool ended = false;
  RigExtensions::PlayAnimations(rig, "idle", [&] { ended = true; }, {"happy", "walk"});
  EXPECT_EQ(Current(), "happy");
  // 20 frames are 0.33 s, and the 5 after them reach 0.42 s, just past the end of happy.
  eng.StepFrames(20);  // happy lasts 0.4 s
  EXPECT_EQ(Current(), "happy");
  eng.StepFrames(5);
  EXPECT_EQ(Current(), "walk");
  EXPECT_FALSE(ended);
  // 62 frames in all are 1.03 s, past happy and walk together (0.4 + 0.6 s). The callback runs by
  // the time the looped end animation is on.
  eng.StepFrames(37);
  EXPECT_EQ(Current(), "idle");
  EXPECT_TRUE(rig->state()->GetCurrent(0)->loop);
  EXPECT_TRUE(ended);

  bool direct = false;
  RigExtensions::PlayAnimations(rig, "walk", [&] { direct = true; }, {});
  EXPECT_EQ(Current(), "walk");  // no names: the end animation at once
  EXPECT_TRUE(direct);
}

TEST_F(RigTest, SlotsColoursAndAttachments) {
  RigExtensions::SetSlotAttachMent(rig, "daoju", "daoju_3");
  EXPECT_EQ(Shown("daoju"), "daoju_3");
  RigExtensions::SetSlotAttachMent(rig, "daoju", "");
  EXPECT_EQ(Shown("daoju"), "");
  // This overload works on the slot itself, the one above finds the slot by name on the rig.
  RigExtensions::SetAttachMent(rig->skeleton()->FindSlot("daoju"), "daoju_2");
  EXPECT_EQ(Shown("daoju"), "daoju_2");
  RigExtensions::SetSingleSlotColor(rig, "body", 1, 0, 0, 0.5f);
  EXPECT_EQ(rig->skeleton()->FindSlot("body")->color(), Color(1, 0, 0, 0.5f));
}

// Follows one rig through mixing and repacking. Where two skins fill the same slot the later one
// wins, and slots it does not fill keep the earlier skin's attachment.
TEST_F(RigTest, MixedSkinsAndRepacking) {
  RigExtensions::MixSkinSelf(rig, "default", "coat");
  ASSERT_EQ(rig->skeleton()->skin()->name(), "Mix");
  auto body = std::static_pointer_cast<RegionAttachment>(rig->skeleton()->FindSlot("body")->attachment());
  EXPECT_EQ(body->color, Color::Hex(0xff0000));  // coat over default
  EXPECT_EQ(Shown("daoju"), "daoju_1");

  RigExtensions::MixAllSkinSelf(rig, "default");
  EXPECT_TRUE(rig->skeleton()->skin()->GetAttachment(4, "hat"));
  // Kept so that the old mix can still be inspected after repacking has replaced it on the
  // skeleton.
  auto mix = rig->skeleton()->skin();

  RigExtensions::OptimizeDrawCall(rig, true);
  auto packed = rig->skeleton()->skin();
  EXPECT_NE(packed, mix);
  EXPECT_TRUE(mix->GetAttachments().empty());  // the run-time mix is emptied
  for (auto& slot : rig->skeleton()->slots()) {
    auto* r = dynamic_cast<RegionAttachment*>(slot->attachment().get());
    // An empty slot or another kind of attachment gives a null cast and is passed over; daoju is
    // excluded by name.
    if (slot->name() == "daoju" || !r) continue;
    ASSERT_TRUE(r->region) << slot->name();
    EXPECT_EQ(r->region->page, "optimize") << slot->name();
  }

  // Repacking a skin of the data leaves the data's skin whole for every other character.
  auto* other = GameObject::Create("other")->AddComponent<SkeletonGraphic>();
  // This rig wears the data's own coat skin, not a mix, so emptying it as the mix was emptied
  // would damage the skeleton data both rigs share.
  other->Initialize(data, "idle", true, "coat");
  RigExtensions::OptimizeDrawCall(other, true);
  EXPECT_EQ(data->FindSkin("coat")->GetAttachments().size(), 1u);
}

// A region made from a bare texture covers all of it and takes its name. Put into a slot with
// repacking on, its page becomes "optimize" while its texture stays the one given, and the first
// quad is drawn with it.
TEST_F(RigTest, TextureInASlotSurvivesRepacking) {
  auto tex = Texture::Create(8, 4);
  tex->name = "badge";
  AtlasRegion region = RigExtensions::CreateRegion(tex);
  EXPECT_EQ(region.name, "badge");
  EXPECT_EQ(region.width, 8);
  EXPECT_FLOAT_EQ(region.u2, 1.f);
  EXPECT_EQ(region.texture, tex);

  RigExtensions::SetAttachmentSprite(rig, "body", tex, false, "UI/Default", true);
  auto body = std::static_pointer_cast<RegionAttachment>(rig->skeleton()->FindSlot("body")->attachment());
  ASSERT_TRUE(body->region);
  EXPECT_EQ(body->region->texture, tex);
  EXPECT_EQ(body->region->page, "optimize");
  // The slot got an attachment of its own; the one in the shared default skin was not altered.
  EXPECT_TRUE(data->defaultSkin()->GetAttachment(0, "body") != body);
  auto quads = rig->BuildQuads();
  EXPECT_EQ(quads[0].texture, tex);

  // Here the third argument is true: the region is marked rotated and its v range runs from 1 to
  // 0.
  RigExtensions::SetAttachmentSprite(rig->skeleton()->FindSlot("daoju"), tex, true, "UI/Default", nullptr);
  auto daoju = std::static_pointer_cast<RegionAttachment>(rig->skeleton()->FindSlot("daoju")->attachment());
  EXPECT_TRUE(daoju->region->rotated);
  EXPECT_FLOAT_EQ(daoju->region->v, 1.f);
  EXPECT_FLOAT_EQ(daoju->region->v2, 0.f);
}

TEST(RigAtlas, RegionCopiedIntoATexture) {
  Engine eng;
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("quill-rig-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Rig");
  // A 4 x 2 page: left half red, right half blue; region "blue" is the right half.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      bool blue = x >= 2;
      rgba.insert(rgba.end(), {uint8_t(blue ? 0 : 255), 0, uint8_t(blue ? 255 : 0), 255});
    }
  auto png = testpng::Encode(4, 2, rgba);
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before anything reads it.
  std::ofstream(dir / "Rig" / "page.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::ofstream(dir / "Rig" / "role.json")
      << R"({"pages":[{"name":"page.png","width":4,"height":2,"regions":[{"name":"blue","x":2,"y":0,"width":2,"height":2}]}]})";
  Resources::SetFolders({dir});
  auto tex = RigExtensions::GetAttachmentTexture2DByResource("Rig/role", "blue");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->height(), 2);
  // Pixel (0, 0) of the copy is (2, 0) on the page and (1, 1) is (3, 1), both blue. A copy taken
  // from the left half would fail both checks.
  EXPECT_EQ(tex->GetPixel(0, 0).b, 255);
  EXPECT_EQ(tex->GetPixel(1, 1).r, 0);
  Log::SetEcho(false);
  // A region missing from the atlas and a missing atlas both give null.
  EXPECT_FALSE(RigExtensions::GetAttachmentTexture2DByResource("Rig/role", "green"));
  EXPECT_FALSE(RigExtensions::GetAttachmentTexture2DByResource("Rig/none", "blue"));
  Log::SetEcho(true);
  std::filesystem::remove_all(dir);
}

}  // namespace
