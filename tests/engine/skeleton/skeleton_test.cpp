/*
 * Checks the skeleton data from the parser up to drawing: reading the sample and refusing bad
 * JSON, attachments and skins on a live Skeleton, the quads a SkeletonGraphic builds, and the
 * repacking of a skin onto one atlas page. Most tests start from the shared sample, so slot
 * indices, counts and names here depend on its contents. Attachments are compared by pointer where
 * it matters whether a skin copies or shares them.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skin_repack.h"

using namespace engine;

namespace {

// Gives "" for a slot that shows nothing. The slot itself must exist, as the result of FindSlot is
// dereferenced unchecked.
std::string AttachmentOf(Skeleton& s, const char* slot) {
  auto& a = s.FindSlot(slot)->attachment();
  return a ? a->name() : "";
}

TEST(SkeletonData, ReadsTheSample) {
  auto d = skeltest::Hero();
  EXPECT_EQ(d->name, "hero");
  EXPECT_EQ(d->bones.size(), 4u);
  EXPECT_EQ(d->bones[d->FindBoneIndex("head")].parent, d->FindBoneIndex("body"));
  EXPECT_EQ(d->slots.size(), 5u);
  EXPECT_EQ(d->skins.size(), 3u);
  EXPECT_EQ(d->defaultSkin()->name(), "default");
  ASSERT_EQ(d->animations.size(), 5u);
  EXPECT_EQ(d->animations[0]->name(), "idle");  // file order is kept
  EXPECT_FLOAT_EQ(d->FindAnimation("walk")->duration(), 0.5f);
  EXPECT_FLOAT_EQ(d->FindAnimation("happy")->duration(), 0.8f);  // no duration: the last key
  // Attachments are looked up by slot index and name. The cast gives null for another attachment
  // type, which the assertion below catches before the region is read.
  auto head = std::dynamic_pointer_cast<RegionAttachment>(d->defaultSkin()->GetAttachment(2, "head"));
  ASSERT_TRUE(head && head->region);
  EXPECT_EQ(head->region->page, "hero.png");
  EXPECT_EQ(head->region->sprite, "hero.png/head");
  // Texture coordinates are fractions of the page size: 40 / 128 = 0.3125.
  EXPECT_FLOAT_EQ(head->region->u, 40.f / 128);
  // A colour byte is divided by 255, so 128 becomes about 0.502 and not exactly a half.
  EXPECT_FLOAT_EQ(d->slots[0].color.a, 128.f / 255);
}

TEST(SkeletonData, BadDataIsRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {"[1,2]", "skeleton data is not a JSON object"},
      {R"({"bones":[]})", "bad skeleton data: no bones"},
      {R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})",
       "bad skeleton data: bone a: parent must come before it"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})", "bad skeleton data: slot s: no bone x"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})",
       "bad skeleton data: bad colour \"zz\""},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
           "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh"}}}}]})",
       "bad skeleton data: unknown attachment type \"mesh\" of m"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"events":[{"time":0,"name":"e"}]}}})",
       "bad skeleton data: animation x: no event e"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"b":{"rotate":[]}}}}})",
       "bad skeleton data: animation x: no bone b"},
  };
  // Messages are compared in full, so their wording and the name of the offending item are fixed
  // here. JSON that is not an object is reported without the "bad skeleton data:" prefix.
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(SkeletonData::FromJson(c.json, &err), nullptr) << c.json;
    EXPECT_EQ(err, c.error);
  }
}

TEST(Skeleton, AttachmentsByNameAndSetupPose) {
  // The failed lookups below write to the log; echo is turned off for them and back on at the end.
  Log::SetEcho(false);
  Skeleton s(skeltest::Hero());
  EXPECT_EQ(AttachmentOf(s, "hand"), "hand_a");
  EXPECT_EQ(AttachmentOf(s, "hat"), "");
  EXPECT_TRUE(s.SetAttachment("hand", "hand_b"));
  EXPECT_EQ(AttachmentOf(s, "hand"), "hand_b");
  // An empty name empties the slot and counts as success, unlike an unknown name.
  EXPECT_TRUE(s.SetAttachment("hand", ""));
  EXPECT_EQ(AttachmentOf(s, "hand"), "");
  // Cleared so that the checks below can match only messages logged from here on.
  Log::Clear();
  EXPECT_FALSE(s.SetAttachment("hand", "nothing"));
  EXPECT_TRUE(Log::Contains("Attachment not found: nothing"));
  EXPECT_FALSE(s.SetAttachment("tail", "hand_a"));
  EXPECT_TRUE(Log::Contains("Slot not found: tail"));

  s.FindSlot("body")->set_color({1, 0, 0, 0.5f});
  s.FindBone("head")->rotation = 45;
  s.SetSlotsToSetupPose();
  EXPECT_EQ(AttachmentOf(s, "hand"), "hand_a");
  EXPECT_EQ(s.FindSlot("body")->color(), Color::white());
  EXPECT_FLOAT_EQ(s.FindBone("head")->rotation, 45.f);  // slots only
  s.SetToSetupPose();
  EXPECT_FLOAT_EQ(s.FindBone("head")->rotation, 0.f);
  Log::SetEcho(true);
}

TEST(Skeleton, SkinsSwitchCopyAndMix) {
  auto d = skeltest::Hero();
  Skeleton s(d);
  // Reads the slot anew on each call, so it follows skin changes. The cast is unchecked: the body
  // slot must hold a region attachment.
  auto bodyColor = [&] { return std::static_pointer_cast<RegionAttachment>(s.FindSlot("body")->attachment())->color; };
  EXPECT_EQ(bodyColor(), Color::Hex(0x4080c0));  // the default skin's body
  ASSERT_TRUE(s.SetSkin("red"));
  // Going back to the setup pose looks the body up again, now through the red skin.
  s.SetSlotsToSetupPose();
  EXPECT_EQ(bodyColor(), Color::Hex(0xc02020));

  // A mix: a copy of "red" plus "hat"; the hat slot shows once told to.
  auto mix = std::make_shared<Skin>("Mix");
  mix->CopySkin(*d->FindSkin("red"));
  mix->AddSkin(*d->FindSkin("hat"));
  // One attachment from each source skin: the body in slot 1 and the hat in slot 3.
  EXPECT_EQ(mix->GetAttachments().size(), 2u);
  EXPECT_NE(mix->GetAttachment(1, "body"), d->FindSkin("red")->GetAttachment(1, "body"));  // copied
  EXPECT_EQ(mix->GetAttachment(3, "hat"), d->FindSkin("hat")->GetAttachment(3, "hat"));    // shared
  s.SetSkin(mix);
  EXPECT_EQ(s.skin()->name(), "Mix");
  EXPECT_EQ(bodyColor(), Color::Hex(0xc02020));  // slots showing the old skin's body show the mix's
  EXPECT_TRUE(s.SetAttachment("hat", "hat"));
  EXPECT_EQ(AttachmentOf(s, "hand"), "hand_a");  // default skin attachments stay reachable
  mix->Clear();
  EXPECT_TRUE(mix->GetAttachments().empty());
  EXPECT_FALSE(s.SetSkin("absent"));
}

TEST(SkeletonGraphic, QuadsFollowBonesAndTheTransform) {
  Engine eng;
  auto* go = GameObject::Create("hero");
  go->transform()->set_localPosition({100, 200, 0});
  auto* g = go->AddComponent<SkeletonGraphic>();
  g->Initialize(skeltest::Hero(), "idle", true);
  auto quads = g->BuildQuads();
  ASSERT_EQ(quads.size(), 4u);  // shadow, body, head, hand; the hat slot is empty
  EXPECT_EQ(quads[0].attachmentName, "shadow");
  EXPECT_FLOAT_EQ(quads[0].color.a, 128.f / 255);
  // The midpoint of two opposite corners is the quad's centre even when the quad is rotated.
  auto centre = [](const SkeletonQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; };
  EXPECT_NEAR(centre(quads[2]).x, 100, 1e-3);  // head: root + body (y 40) + head (y 50)
  // 200 from the transform plus 40 and 50 from the bones.
  EXPECT_NEAR(centre(quads[2]).y, 290, 1e-3);
  // The hand's bone is turned 90 degrees: its x offset of 10 points up.
  EXPECT_NEAR(centre(quads[3]).x, 120, 1e-3);
  EXPECT_NEAR(centre(quads[3]).y, 260, 1e-3);

  g->set_color({1, 1, 1, 0.5f});
  g->skeleton()->FindSlot("body")->set_color({1, 1, 1, 0.5f});
  // Graphic and slot alpha multiply: 0.5 * 0.5 = 0.25. Quad 1 is the body.
  EXPECT_FLOAT_EQ(g->BuildQuads()[1].color.a, 0.25f);

  // Frames advance the state with scaled time times the graphic's time scale.
  eng.StepFrames(15);
  // 15 frames at the default step make 0.25 s.
  EXPECT_NEAR(g->state()->GetCurrent(0)->trackTime(), 0.25f, 1e-4);
  EXPECT_NEAR(g->skeleton()->FindBone("head")->rotation, 5.f, 0.01f);
  g->timeScale = 0;
  eng.StepFrames(15);
  EXPECT_NEAR(g->state()->GetCurrent(0)->trackTime(), 0.25f, 1e-4);
}

TEST(SkinRepack, OnePageWithPaddingKeepingSprites) {
  auto d = skeltest::Hero();
  RepackedSkin r = RepackSkin(*d->defaultSkin(), "default_repacked");
  // A null skin means failure, and error then holds the reason.
  ASSERT_TRUE(r.skin) << r.error;
  ASSERT_EQ(r.atlas->pages().size(), 1u);
  EXPECT_EQ(r.atlas->pages()[0].name, "optimize");
  EXPECT_EQ(r.atlas->regions().size(), 5u);  // the point attachment has no region
  for (auto& e : r.skin->GetAttachments()) {
    auto* reg = dynamic_cast<RegionAttachment*>(e.attachment.get());
    if (!reg) {
      // Pointer equality: attachments without a region are shared with the source skin, not
      // cloned.
      EXPECT_EQ(e.attachment, d->defaultSkin()->GetAttachment(e.slotIndex, e.name));  // kept as is
      continue;
    }
    EXPECT_EQ(reg->region->page, "optimize");
    // Only the page changes; the sprite name still points to the original sheet, so the same
    // sprite can be found after repacking.
    EXPECT_EQ(reg->region->sprite, "hero.png/" + reg->region->name);
    // The padding of 2 also applies at the left and top edges of the page.
    EXPECT_GE(reg->region->x, 2);
    EXPECT_GE(reg->region->y, 2);
  }
  // No two regions overlap, padding included.
  const auto& regs = r.atlas->regions();
  for (size_t i = 0; i < regs.size(); ++i)
    for (size_t j = i + 1; j < regs.size(); ++j) {
      // Two boxes are apart if, on either axis, one ends at least 2 before the other begins: a
      // region at x 2 with width 30 allows a neighbour at x 34 or more.
      bool apart = regs[i].x + regs[i].width + 2 <= regs[j].x || regs[j].x + regs[j].width + 2 <= regs[i].x ||
                   regs[i].y + regs[i].height + 2 <= regs[j].y || regs[j].y + regs[j].height + 2 <= regs[i].y;
      EXPECT_TRUE(apart) << regs[i].name << " / " << regs[j].name;
    }

  // With a limit of 64 the regions do not fit, and the repack fails as a whole instead of opening
  // a second page.
  RepackedSkin tooSmall = RepackSkin(*d->defaultSkin(), "x", "optimize", 64);
  EXPECT_EQ(tooSmall.skin, nullptr);
  EXPECT_FALSE(tooSmall.error.empty());
}

}  // namespace
