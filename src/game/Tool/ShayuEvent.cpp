/*
 * Swaps skeleton slot attachments on the rig's two arms-open events. Start registers a handler for
 * each with the RigEventHelper on the same object, which calls them by event name. Each handler
 * asks ClothIndex for an item's option and uses it to pick one of four attachments, the fourth
 * standing for no choice. OnDestroy removes the handlers by identity, which is why they are kept
 * as members.
 */
#include "Tool/ShayuEvent.h"

#include <string>

#include "Extend/RigExtensions.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace {

// The chosen option (0, 1, 2) of a clothing item of the shown chapter, 3 when none: an installed
// source first, else the room state.
int ClothIndex(int id) {
  // An installed source wins even while a RoomManager exists; with neither, 3 selects the last
  // entry of the option tables.
  auto* source = engine::Engine::Current()->FindService<RigClothingSource>();
  if (source && source->getClothIndex) return source->getClothIndex(id);
  return RoomManager::inst ? RoomManager::inst->GetClothIndex(id, false) : 3;
}

// Slot = the attachment for the option (nullptr: leave the slot as it is; "" empties it).
void SetByOption(engine::SkeletonGraphic* rig, const char* slot, int option, const char* const (&byOption)[4]) {
  if (option < 0 || option > 3) return;
  const char* attachment = byOption[option];
  RigExtensions::SetSlotAttachMent(rig, slot, attachment);
}

}  // namespace

void ShayuEvent::Start() {
  auto* helper = gameObject()->GetComponent<RigEventHelper>();
  if (!helper) return;
  engine::Ref<ShayuEvent> self(this);
  start_ = MakeRigHandler([self] {
    if (self) self->OpenArmsStart();
  });
  end_ = MakeRigHandler([self] {
    if (self) self->OpenArmsEnd();
  });
  helper->AddCustomEventHandler("OpenArmsStart", start_);
  helper->AddCustomEventHandler("OpenArmsEnd", end_);
}

void ShayuEvent::OnDestroy() {
  if (auto* helper = gameObject()->GetComponent<RigEventHelper>()) {
    helper->RemoveCustomEventHandler("OpenArmsStart", start_);
    helper->RemoveCustomEventHandler("OpenArmsEnd", end_);
  }
}

void ShayuEvent::OpenArmsStart() {
  auto* rig = gameObject()->GetComponent<engine::SkeletonGraphic>();
  if (!rig) return;
  // These slots are emptied whatever the options are; OpenArmsEnd sets them again by option.
  for (const char* slot : {"shoulian_L1", "daoju", "dabi_L1"}) RigExtensions::SetSlotAttachMent(rig, slot, "");
  static constexpr const char* kSleeve[4] = {"xiuzi_L1_2_1", "", "xiuzi_L1_4_1", "xiuzi_L1_1_1"};
  SetByOption(rig, "xiuzi_L1", ClothIndex(103007), kSleeve);
}

void ShayuEvent::OpenArmsEnd() {
  auto* rig = gameObject()->GetComponent<engine::SkeletonGraphic>();
  if (!rig) return;
  static constexpr const char* kProp[4] = {"daoju_2", "daoju_3", "daoju_1", ""};
  SetByOption(rig, "daoju", ClothIndex(103003), kProp);
  bool handKept = engine::PlayerPrefs::GetBool("role103(Clone)_role_body_shoulian_L1", false);
  // Rebuilt on each call because the no-choice entry depends on the saved flag.
  const char* kHand[4] = {"shoulian_L2", "shoulian_L3", "shoulian_L4", handKept ? "shoulian_L1" : ""};
  SetByOption(rig, "shoulian_L1", ClothIndex(103006), kHand);
  RigExtensions::SetSlotAttachMent(rig, "xiuzi_L1", "");
  // The same item drives the sleeve in OpenArmsStart: options 0 and 1 bring the arm back, 2 and 3
  // leave it empty.
  static constexpr const char* kArm[4] = {"dabi_L1", "dabi_L1", "", ""};
  SetByOption(rig, "dabi_L1", ClothIndex(103007), kArm);
}
