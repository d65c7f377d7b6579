/*
 * Lets a caller repeat one piece of code for the configuration classes without writing their names
 * again. The caller defines a macro taking a class name and passes it to the list, which also
 * brings in the headers those names need.
 */
#pragma once
// Every configuration record class, and a list macro over them: QUILL_FOR_EACH_CONFIG(X) expands X(R)
// once per record class R.
#include "Config/BoosterConfig.h"
#include "Config/ChapterConfig.h"
#include "Config/ChapterStarConfig.h"
#include "Config/ClothingConfig.h"
#include "Config/DailyBonusConfig.h"
#include "Config/DropDownConfig.h"
#include "Config/EnergyEventConfig.h"
#include "Config/FeatureConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/GuideConfig.h"
#include "Config/ItemInfoConfig.h"
#include "Config/LanguageConfig.h"
#include "Config/LaunchOrderConfig.h"
#include "Config/MailConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/PayConfig.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/PianoLevelConfig.h"
#include "Config/RankRobotInfoConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "Config/RankingAchieveConfig.h"
#include "Config/RankingAwardsConfig.h"
#include "Config/RegionLevelConfig.h"
#include "Config/SkinConfig.h"
#include "Config/SongConfig.h"

// The expansions follow one another with nothing between them, so X must bring its own semicolon
// or comma: with X(R) defined as R::Instance(); the result starts BoosterConfig::Instance();
// ChapterConfig::Instance();. A new record class needs its include above and a line here. The last
// entry has no backslash, since one would pull the next line into the macro.
#define QUILL_FOR_EACH_CONFIG(X) \
  X(BoosterConfig)               \
  X(ChapterConfig)               \
  X(ChapterStarConfig)           \
  X(ClothingConfig)              \
  X(DailyBonusConfig)            \
  X(DropDownConfig)              \
  X(EnergyEventConfig)           \
  X(FeatureConfig)               \
  X(FurnitureConfig)             \
  X(GuideConfig)                 \
  X(ItemInfoConfig)              \
  X(LanguageConfig)              \
  X(LaunchOrderConfig)           \
  X(MailConfig)                  \
  X(MainTaskConfig)              \
  X(PayConfig)                   \
  X(PianoLevelConfig)            \
  X(RankingAchieveConfig)        \
  X(RankingAwardsConfig)         \
  X(RankRobotInfoConfig)         \
  X(RankRobotRuleConfig)         \
  X(RegionLevelConfig)           \
  X(SkinConfig)                  \
  X(SongConfig)                  \
  X(PianoAlbumConfig)
