#pragma once
#include <string>
#include <vector>

#include "AdditionalFunctions/OrderedMap.h"
#include "Config/FeatureConfig.h"

// The ten features, each named by its own text.
struct FeatureName {
  static constexpr const char* main_task = "main_task";
  static constexpr const char* daily_bonus = "daily_bonus";
  static constexpr const char* skin_shop = "skin_shop";
  static constexpr const char* shop = "shop";
  static constexpr const char* game_pause = "game_pause";
  static constexpr const char* challenge_level = "challenge_level";
  static constexpr const char* mail = "mail";
  static constexpr const char* street = "street";
  static constexpr const char* single_rank = "single_rank";
  static constexpr const char* album_rank = "album_rank";
};

// Feature unlocks: whether a feature is open now, by the unlock rule of its feature-table row
// (evaluated afresh at every call), the listeners that start some unlock animations, and the skin
// shop's threshold from remote configuration (encrypted "scene_shop_unlock", written once). One per
// engine, made by Init in the launch sequence.
class FeatureManager {
 public:
  static FeatureManager* inst;

  OrderedMap<std::string, FeatureConfig> name_features;  // by feature_name, in table order
  std::vector<FeatureConfig> id_features;                // every row, in table order
  int initChapter = 101;                                 // "taskChapter" when Init ran

  static void Init();
  // Rule kinds: "1;N" (N <= 100: N levels cleared; else level N unlocked and, with need_pass, won),
  // "2;C;T" (with need_pass: chapter C passed; else task T among chapter C's completed tasks),
  // anything else: always. An unknown name is logged and reads as locked.
  static bool GetFeatureUnlock(const std::string& feature_name, bool if_init);
  static void ListenerPlayFeatureAnim();
  static void SetShopUnlock(const std::string& str);
  static bool ChallengeAndRankCanUnlock();

  static std::string AnimFlag(const std::string& name) { return "alreadyPlayAnim_" + name; }
};
