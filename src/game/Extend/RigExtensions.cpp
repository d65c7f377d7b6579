/*
 * Changes how a skeleton character looks and moves: slot colours and attachments, merged skins,
 * sprites cut from atlases, and animations on track 0. Methods that take a skeleton mostly reach
 * its pose through Pose, which logs and gives null when there is none. The skin-mixing methods all
 * end in Mix, the two atlas loaders share CopyRegion, and SetAttachmentSprite can finish with
 * OptimizeDrawCall. PlayAnimations chains calls of PlayAnimation, which also puts clothing back
 * after one particular animation.
 */
#include "Extend/RigExtensions.h"

#include <filesystem>

#include "Base/AssetManager.h"
#include "View/Room/RoomManager.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/skin_repack.h"

using engine::Log;

namespace {

// Callers only need to test for null and return, since the error is already logged here.
engine::Skeleton* Pose(RigExtensions::Skeleton* s) {
  if (!s || !s->IsValid()) {
    Log::Error("RigExtensions: no skeleton");
    return nullptr;
  }
  return s->skeleton();
}

// A skin of the skeleton data itself (shared by every character made from it), not one made at run time.
bool IsDataSkin(const engine::Skeleton& sk, const std::shared_ptr<engine::Skin>& skin) {
  // Compares the objects and not just the names: SetAttachmentSprite makes run-time skins that
  // carry the name of a data skin, and those must not count as shared.
  return skin && sk.data().FindSkin(skin->name()) == skin;
}

// The chosen clothing option: an installed source first, else the room state's answer.
int ClothIndex(int clothId) {
  auto* src = engine::Engine::Current()->FindService<RigClothingSource>();
  // A service that is present but has no function set falls through to the room state.
  if (src && src->getClothIndex) return src->getClothIndex(clothId);
  if (RoomManager::inst) return RoomManager::inst->GetClothIndex(clothId, false);
  Log::Warning("RigExtensions: no room state; clothing " + std::to_string(clothId) + " reads as none chosen");
  // 3 lies just past the three-entry lists in RestoreClothing, so pick finds no option for it.
  return 3;
}

// Cuts one region out of an atlas page into a texture of its own. The page callback supplies the
// image bytes, so the same code serves both asset sources. A missing region or an unreadable page
// is logged and gives null.
std::shared_ptr<engine::Texture> CopyRegion(const engine::Atlas& atlas, const std::string& regionName,
                                            const std::function<std::optional<std::string>(const std::string&)>& page) {
  const engine::AtlasRegion* r = atlas.FindRegion(regionName);
  if (!r) {
    Log::Error("atlas region not found: " + regionName);
    return nullptr;
  }
  auto bytes = page(r->page);
  std::string error;
  auto src = bytes ? engine::Texture::LoadMemory(bytes->data(), bytes->size(), &error) : nullptr;
  if (!src) {
    Log::Error("atlas page " + r->page + " cannot be read" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  // A rotated region lies turned by 90 degrees on the page; the copy stands upright.
  int w = r->width, h = r->height;
  auto out = engine::Texture::Create(w, h);
  out->name = regionName;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // On the page a rotated region is h wide and w high. With x 10, y 20, w 30, h 50, output
      // pixel (0, 0) reads page pixel (59, 20) and output pixel (29, 49) reads (10, 49).
      int px = r->rotated ? r->x + (h - 1 - y) : r->x + x;
      int py = r->rotated ? r->y + x : r->y + y;
      // Pixels that fall outside the page are skipped, so a region reaching past the edge does not
      // stop the copy.
      if (px >= 0 && py >= 0 && px < src->width() && py < src->height()) out->SetPixel(x, y, src->GetPixel(px, py));
    }
  out->MarkDirty();
  return out;
}

// The named slot of the skeleton's pose, or null with a log line.
engine::Slot* FindSlotOrLog(engine::Skeleton* sk, const std::string& slotName) {
  engine::Slot* slot = sk ? sk->FindSlot(slotName) : nullptr;
  // A null skeleton is not logged again, because Pose has done so.
  if (sk && !slot) Log::Error("Slot not found: " + slotName);
  return slot;
}

// The page image's path: its file name beside the atlas.
std::string PagePath(const std::string& atlasPath, const std::string& pageName) {
  // "ui/role.atlas" with page "role.png" gives "ui/role.png"; generic_string keeps forward slashes
  // on every platform.
  return (std::filesystem::path(atlasPath).parent_path() / pageName).generic_string();
}

}  // namespace

// The skeleton is not used here because the slot is already known; the overload below needs it to
// look the slot up by name.
void RigExtensions::SetSingleSlotColor(Skeleton*, engine::Slot* slot, float r, float g, float b, float a) {
  SetSlotColor(slot, r, g, b, a);
}

void RigExtensions::SetSingleSlotColor(Skeleton* skeleton, const std::string& slotName, float r, float g, float b,
                                       float a) {
  engine::Slot* slot = FindSlotOrLog(Pose(skeleton), slotName);
  if (!slot) return;
  SetSlotColor(slot, r, g, b, a);
}

void RigExtensions::SetSlotColor(engine::Slot* slot, float r, float g, float b, float a) {
  if (slot) slot->set_color({r, g, b, a});
}

void RigExtensions::SetSlotAttachMent(Skeleton* skeleton, const std::string& slotName,
                                      const std::string& attachmentName) {
  if (engine::Skeleton* sk = Pose(skeleton)) sk->SetAttachment(slotName, attachmentName);
}

void RigExtensions::SetAttachMent(engine::Slot* slot, const std::string& attachmentName) {
  // The slot leads back to its own skeleton, so no separate skeleton argument is needed; a null
  // slot is ignored without a log line.
  if (slot) slot->skeleton().SetAttachment(slot->name(), attachmentName);
}

// Replaces the worn skin with a repacked one. When the skeleton wears none, the data's default
// skin is the source; with neither, nothing happens.
void RigExtensions::OptimizeDrawCall(Skeleton* skeleton, bool resetPose) {
  engine::Skeleton* sk = Pose(skeleton);
  if (!sk) return;
  std::shared_ptr<engine::Skin> skin = sk->skin() ? sk->skin() : sk->data().defaultSkin();
  if (!skin) return;
  engine::RepackedSkin packed = engine::RepackSkin(*skin, "Repacked skin", "optimize", 1024, 2);
  // On failure the character keeps its present skin, since nothing has been changed yet.
  if (!packed.skin) {
    Log::Error("OptimizeDrawCall: " + packed.error);
    return;
  }
  // The new skin is put on before the old one may be emptied below, so the skeleton is not left
  // wearing a cleared skin.
  sk->SetSkin(packed.skin);
  // The old skin is emptied only when it was made at run time: the data's skins serve every character.
  if (!IsDataSkin(*sk, skin)) skin->Clear();
  if (resetPose) sk->SetSlotsToSetupPose();
  skeleton->Refresh();
}

// Describes a whole texture as a single region: the page size passed to ComputeUVs is the region's
// own size, and the texture's name serves as region, page and sprite name. A null texture gives a
// default region without a texture.
engine::AtlasRegion RigExtensions::CreateRegion(const TexturePtr& texture) {
  engine::AtlasRegion r;
  if (!texture) return r;
  r.name = r.page = r.sprite = texture->name;
  r.width = texture->width();
  r.height = texture->height();
  r.ComputeUVs(r.width, r.height);
  r.texture = texture;
  return r;
}

void RigExtensions::SetAttachmentSprite(Skeleton* skeleton, const std::string& slotName, const TexturePtr& texture,
                                        bool rotated, const std::string& shaderPath, bool optimize) {
  engine::Slot* slot = FindSlotOrLog(Pose(skeleton), slotName);
  if (!slot) return;
  // Passing the skeleton on is what requests the skin update and the repacking; with null only the
  // slot changes.
  SetAttachmentSprite(slot, texture, rotated, shaderPath, optimize ? skeleton : nullptr);
}

void RigExtensions::SetAttachmentSprite(engine::Slot* slot, const TexturePtr& texture, bool rotated, const std::string&,
                                        Skeleton* skeleton) {
  if (!slot || !texture) return;
  // The cast gives null both for an empty slot and for an attachment of another kind, and either
  // case is refused.
  auto* current = dynamic_cast<engine::RegionAttachment*>(slot->attachment().get());
  if (!current) {
    Log::Error("SetAttachmentSprite: slot " + slot->name() + " shows no region attachment");
    return;
  }
  engine::AtlasRegion region = CreateRegion(texture);
  if (rotated) {
    // These values replace the computed coordinates: u runs from 0 to 1 and v from 1 to 0 over the
    // whole texture.
    region.rotated = true;
    region.u = 0;
    region.v = 1;
    region.u2 = 1;
    region.v2 = 0;
  }
  // The current attachment may belong to a skin shared by other characters, so the new region goes
  // into a copy and the original stays unchanged.
  auto copy = std::static_pointer_cast<engine::RegionAttachment>(current->Copy());
  copy->region = region;
  slot->SetAttachment(copy);
  if (!skeleton) return;
  // The copy also goes into a skin of this character, so repacking and the setup pose keep it.
  engine::Skeleton& sk = slot->skeleton();
  std::shared_ptr<engine::Skin> skin = sk.skin();
  // A data skin must not be edited, so its content goes into a new skin under the same name. With
  // no skin worn, the new one starts from the default skin. A run-time skin is edited in place, so
  // earlier replacements in it remain.
  if (!skin || IsDataSkin(sk, skin)) {
    auto own = std::make_shared<engine::Skin>(skin ? skin->name() : "default");
    if (auto def = sk.data().defaultSkin(); def && !skin) own->AddSkin(*def);
    if (skin) own->AddSkin(*skin);
    sk.SetSkin(own);
    skin = own;
  }
  skin->SetAttachment(slot->index(), copy->name(), copy);
  // Set again after the possible skin switch, so that the slot shows the new sprite whatever
  // SetSkin put there.
  slot->SetAttachment(copy);
  // A rotated sprite skips the reset to the setup pose.
  OptimizeDrawCall(skeleton, !rotated);
}

// Reads the atlas text and its page image through Resources. The error text stays empty when the
// file itself is missing, so the log adds a reason only when parsing failed.
RigExtensions::TexturePtr RigExtensions::GetAttachmentTexture2DByResource(const std::string& atlasPath,
                                                                          const std::string& regionName) {
  auto text = engine::Resources::LoadText(atlasPath);
  std::string error;
  auto atlas = text ? engine::Atlas::FromText(*text, &error) : nullptr;
  if (!atlas) {
    Log::Error("atlas " + atlasPath + " cannot be read" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  return CopyRegion(*atlas, regionName, [&](const std::string& page) -> std::optional<std::string> {
    auto bytes = engine::Resources::LoadBytes(PagePath(atlasPath, page));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  });
}

// Does the same through AssetManager, where both the atlas and the page image arrive as TextAsset
// bytes.
RigExtensions::TexturePtr RigExtensions::GetAttachmentTexture2DByAA(const std::string& atlasPath,
                                                                    const std::string& regionName) {
  auto asset = AssetManager::LoadAsset<TextAsset>(atlasPath);
  std::string error;
  auto atlas = asset ? engine::Atlas::FromText(asset->bytes, &error) : nullptr;
  if (!atlas) {
    Log::Error("atlas " + atlasPath + " cannot be read" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  return CopyRegion(*atlas, regionName, [&](const std::string& page) -> std::optional<std::string> {
    auto dir = std::filesystem::path(atlasPath).parent_path();
    auto img = AssetManager::LoadAsset<TextAsset>((dir / page).generic_string());
    if (!img) return std::nullopt;
    return img->bytes;
  });
}

void RigExtensions::SetSkin(Skeleton* skeleton, const std::string& skinName) {
  // Unlike Mix, this neither resets the slots to the setup pose nor calls Refresh.
  if (engine::Skeleton* sk = Pose(skeleton)) sk->SetSkin(skinName);
}

// Gets skeleton data out of a prefab by making a temporary instance of it and reading the data
// from its skeleton component.
std::shared_ptr<const engine::SkeletonData> RigExtensions::LoadOtherData(const std::string& path) {
  PrefabPtr prefab = AssetManager::LoadPrefab(path);
  if (!prefab) {
    Log::Error("MixSkin: no template " + path);
    return nullptr;
  }
  engine::GameObject* probe = prefab->Instantiate(nullptr);
  if (!probe) return nullptr;
  auto* other = probe->GetComponentInChildren<engine::SkeletonGraphic>(true);
  // The shared pointer is taken before the probe is destroyed, so the data outlives it.
  auto data = other ? other->skeletonData() : nullptr;
  engine::DestroyImmediate(probe);
  if (!data) Log::Error("MixSkin: template " + path + " has no skeleton");
  return data;
}

// Dresses the skeleton in a new skin built from one of its own skins plus skins of other, added in
// list order. A missing origin skin stops everything before the character changes; a missing added
// skin is logged and skipped.
void RigExtensions::Mix(Skeleton* skeleton, const engine::SkeletonData* other, const std::string& originSkinName,
                        const std::vector<std::string>& addSkinNames) {
  engine::Skeleton* sk = Pose(skeleton);
  if (!sk || !other) return;
  auto origin = sk->data().FindSkin(originSkinName);
  if (!origin) {
    Log::Error("Skin not found: " + originSkinName);
    return;
  }
  auto mix = std::make_shared<engine::Skin>("Mix");
  mix->AddSkin(*origin);
  for (const auto& name : addSkinNames) {
    auto add = other->FindSkin(name);
    if (!add) {
      Log::Error("Skin not found: " + name);
      continue;
    }
    // With the same skeleton data the slot indexes agree, so the skin can be added whole.
    if (other == &sk->data()) {
      mix->AddSkin(*add);
      continue;
    }
    // Another skeleton's slots are matched by name.
    for (const auto& e : add->GetAttachments()) {
      // If a slot is number 5 in the other skeleton and its namesake is number 2 here, the
      // attachment is stored under 2. Slots with no namesake here are dropped.
      int mine = sk->data().FindSlotIndex(other->slots[static_cast<size_t>(e.slotIndex)].name);
      if (mine >= 0) mix->SetAttachment(mine, e.name, e.attachment);
    }
  }
  sk->SetSkin(mix);
  // The reset follows the skin change so that the slots start from the setup pose with the mixed
  // skin; slot changes made earlier by hand do not persist through it.
  sk->SetSlotsToSetupPose();
  skeleton->Refresh();
}

void RigExtensions::MixSkin(Skeleton* skeleton, const std::string& otherSkeletonPath, const std::string& originSkinName,
                            const std::string& addSkinName) {
  MixMultipleSkin(skeleton, otherSkeletonPath, originSkinName, {addSkinName});
}

void RigExtensions::MixSkin(Skeleton* skeleton, Skeleton* otherSkeleton, const std::string& originSkinName,
                            const std::string& addSkinName) {
  MixMultipleSkin(skeleton, otherSkeleton, originSkinName, {addSkinName});
}

void RigExtensions::MixMultipleSkin(Skeleton* skeleton, const std::string& otherSkeletonPath,
                                    const std::string& originSkinName, const std::vector<std::string>& addSkinNames) {
  // The local pointer keeps the loaded data alive while Mix reads it. If loading failed it is null
  // and Mix leaves the character as it is.
  auto data = LoadOtherData(otherSkeletonPath);
  Mix(skeleton, data.get(), originSkinName, addSkinNames);
}

void RigExtensions::MixMultipleSkin(Skeleton* skeleton, Skeleton* otherSkeleton, const std::string& originSkinName,
                                    const std::vector<std::string>& addSkinNames) {
  if (!otherSkeleton || !otherSkeleton->IsValid()) {
    Log::Error("MixSkin: no other skeleton");
    return;
  }
  Mix(skeleton, otherSkeleton->skeletonData().get(), originSkinName, addSkinNames);
}

void RigExtensions::MixSkinSelf(Skeleton* skeleton, const std::string& originSkinName, const std::string& addSkinName) {
  MixMutipleSkinSelf(skeleton, originSkinName, {addSkinName});
}

void RigExtensions::MixMutipleSkinSelf(Skeleton* skeleton, const std::string& originSkinName,
                                       const std::vector<std::string>& addSkinNames) {
  // The character's own data acts as the other skeleton, so no template is loaded.
  if (engine::Skeleton* sk = Pose(skeleton)) Mix(skeleton, &sk->data(), originSkinName, addSkinNames);
}

void RigExtensions::MixAllSkinSelf(Skeleton* skeleton, const std::string& originSkinName) {
  engine::Skeleton* sk = Pose(skeleton);
  if (!sk) return;
  std::vector<std::string> others;
  // The origin skin is left out because Mix adds it first by itself.
  for (const auto& s : sk->data().skins)
    if (s->name() != originSkinName) others.push_back(s->name());
  Mix(skeleton, &sk->data(), originSkinName, others);
}

// Plays an animation on track 0 and shows its pose at once. An invalid skeleton or an animation
// that cannot be set ends the call without registering success.
void RigExtensions::PlayAnimation(Skeleton* skeleton, const std::string& animationName, bool loop, Action success) {
  engine::Skeleton* sk = Pose(skeleton);
  if (!sk) return;
  engine::AnimationState* state = skeleton->state();
  std::string previous;
  // The old name must be read before SetAnimation replaces the track's entry, as the last step
  // depends on it.
  if (auto cur = state->GetCurrent(0)) {
    previous = cur->name();
    // A loop already playing goes on without a restart, and success is not registered. A
    // non-looping animation of the same name is started again.
    if (cur->loop && previous == animationName) return;
  }
  if (!state->SetAnimation(0, animationName, loop)) return;
  if (success) {
    // Runs once at the next completion of an animation of the state, then lets go.
    auto id = std::make_shared<int>(0);
    *id = state->Complete.Add([state, id, success](engine::TrackEntry&) {
      state->Complete.Remove(*id);
      success();
    });
  }
  // The new pose is applied before clothing is restored, so the attachments chosen by
  // RestoreClothing are set last.
  state->Apply(*sk);
  sk->UpdateWorldTransform();
  if (previous == "openArms") RestoreClothing(skeleton);
}

// Sets the clothing slots again from the chosen options, after the "openArms" animation has been
// replaced.
void RigExtensions::RestoreClothing(Skeleton* skeleton) {
  auto pick = [](int index, std::vector<std::string> options) {
    return index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)] : "";
  };
  // The options are picked by position, not by the number in the name: index 0 gives "daoju_2", 1
  // gives "daoju_3" and 2 gives "daoju_1".
  SetSlotAttachMent(skeleton, "daoju", pick(ClothIndex(103003), {"daoju_2", "daoju_3", "daoju_1"}));
  int hand = ClothIndex(103006);
  std::string glove = pick(hand, {"shoulian_L2", "shoulian_L3", "shoulian_L4"});
  // Index 3 is outside the list above, and this stored flag decides whether it means
  // "shoulian_L1". The slot keeps that name whichever glove is shown.
  if (hand == 3 && engine::PlayerPrefs::GetBool("role103(Clone)_role_body_shoulian_L1")) glove = "shoulian_L1";
  SetSlotAttachMent(skeleton, "shoulian_L1", glove);
  SetSlotAttachMent(skeleton, "xiuzi_L1", "");
  SetSlotAttachMent(skeleton, "dabi_L1", pick(ClothIndex(103007), {"dabi_L1", "dabi_L1"}));
}

void RigExtensions::PlayAnimations(Skeleton* skeleton, const std::string& endAnim, std::vector<std::string> animNames) {
  PlayAnimations(skeleton, endAnim, nullptr, std::move(animNames));
}

void RigExtensions::PlayAnimations(Skeleton* skeleton, const std::string& endAnim, Action endAction,
                                   std::vector<std::string> animNames) {
  // Later steps run long after this call returns, so each one tests the reference and the chain
  // ends quietly once the character is gone.
  engine::Ref<Skeleton> ref(skeleton);
  // The last link loops endAnim, and endAction runs as soon as that loop is started, not when a
  // pass of it completes.
  Action step = [ref, endAnim, endAction] {
    if (!ref) return;
    PlayAnimation(ref.Get(), endAnim, true, nullptr);
    if (endAction) endAction();
  };
  // The chain is built from the back, each link holding a copy of the one after it. For {"a", "b"}
  // and end "idle", the first call plays a, its completion plays b, and then idle loops. An empty
  // list goes straight to endAnim.
  for (auto it = animNames.rbegin(); it != animNames.rend(); ++it)
    step = [ref, name = *it, next = step] {
      if (ref) PlayAnimation(ref.Get(), name, false, next);
    };
  step();
}
