#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Event/IArg.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_graphic.h"

// Where the character's outfit rule reads the chosen option of a clothing item: 0, 1 or 2, or 3 for
// none. Per engine; without one installed the room state answers (RoomManager::GetClothIndex(id, false)).
struct RigClothingSource {
  std::function<int(int clothId)> getClothIndex;
};

// Operations over a UI skeleton (slots, attachments, skins) and animation playback with a completion.
class RigExtensions {
 public:
  using Skeleton = engine::SkeletonGraphic;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static void SetSingleSlotColor(Skeleton* skeleton, engine::Slot* slot, float r, float g, float b, float a);
  static void SetSingleSlotColor(Skeleton* skeleton, const std::string& slotName, float r, float g, float b, float a);
  static void SetSlotColor(engine::Slot* slot, float r, float g, float b, float a);

  // The named attachment of the current skin (or the default skin) into the named slot; an empty
  // name clears the slot.
  static void SetSlotAttachMent(Skeleton* skeleton, const std::string& slotName, const std::string& attachmentName);
  static void SetAttachMent(engine::Slot* slot, const std::string& attachmentName);

  // Repacks the current skin onto one page "optimize" (1024 square, 2 pixels of padding).
  static void OptimizeDrawCall(Skeleton* skeleton, bool resetPose);
  // Shows a whole texture in the slot, in a copy of the slot's region attachment.
  static void SetAttachmentSprite(Skeleton* skeleton, const std::string& slotName, const TexturePtr& texture,
                                  bool rotated, const std::string& shaderPath, bool optimize);
  static void SetAttachmentSprite(engine::Slot* slot, const TexturePtr& texture, bool rotated,
                                  const std::string& shaderPath, Skeleton* skeleton);
  // A region over the whole texture on a page of its own.
  static engine::AtlasRegion CreateRegion(const TexturePtr& texture);
  // A region of a skeleton atlas copied into a new RGBA texture; the atlas (our atlas JSON) and its
  // page images come from the built-in resources, respectively through the asset manager.
  static TexturePtr GetAttachmentTexture2DByResource(const std::string& atlasPath, const std::string& regionName);
  static TexturePtr GetAttachmentTexture2DByAA(const std::string& atlasPath, const std::string& regionName);

  static void SetSkin(Skeleton* skeleton, const std::string& skinName);
  // A new skin "Mix": the skeleton's skin originSkinName plus the added skins (of another skeleton,
  // by template path or given, or of this one), in order; set as the skin, slots to the setup pose.
  static void MixSkin(Skeleton* skeleton, const std::string& otherSkeletonPath, const std::string& originSkinName,
                      const std::string& addSkinName);
  static void MixSkin(Skeleton* skeleton, Skeleton* otherSkeleton, const std::string& originSkinName,
                      const std::string& addSkinName);
  static void MixMultipleSkin(Skeleton* skeleton, const std::string& otherSkeletonPath,
                              const std::string& originSkinName, const std::vector<std::string>& addSkinNames);
  static void MixMultipleSkin(Skeleton* skeleton, Skeleton* otherSkeleton, const std::string& originSkinName,
                              const std::vector<std::string>& addSkinNames);
  static void MixSkinSelf(Skeleton* skeleton, const std::string& originSkinName, const std::string& addSkinName);
  static void MixMutipleSkinSelf(Skeleton* skeleton, const std::string& originSkinName,
                                 const std::vector<std::string>& addSkinNames);
  static void MixAllSkinSelf(Skeleton* skeleton, const std::string& originSkinName);

  // Plays animationName on track 0 (nothing when it already loops there); success runs once, at the
  // next completion of an animation of the state. Leaving "openArms" puts the clothing back.
  static void PlayAnimation(Skeleton* skeleton, const std::string& animationName, bool loop, Action success);
  // Each name once, in order, then endAnim looped (then endAction).
  static void PlayAnimations(Skeleton* skeleton, const std::string& endAnim, std::vector<std::string> animNames);
  static void PlayAnimations(Skeleton* skeleton, const std::string& endAnim, Action endAction,
                             std::vector<std::string> animNames);

 private:
  static void RestoreClothing(Skeleton* skeleton);
  static void Mix(Skeleton* skeleton, const engine::SkeletonData* other, const std::string& originSkinName,
                  const std::vector<std::string>& addSkinNames);
  static std::shared_ptr<const engine::SkeletonData> LoadOtherData(const std::string& path);
};
