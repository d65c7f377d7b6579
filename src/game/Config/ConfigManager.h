#pragma once
#include <string_view>

#include "engine/loop/routine.h"

// Loads the constant table, the song table and the word tables from the built-in resources.
class ConfigManager {
 public:
  // The configuration step of the launch: the constant table, one frame, then the song table.
  static engine::Coroutine InitConfigs();
  // "Config_SO/ConstConfig" into ConstConfig; logs "success init config : ConstConfig".
  static void InitConstConfig();
  // "Config_SO/Word/" + wordKind into WordConfig. A language without a table falls back to
  // "English" with one logged line.
  static void InitWordConfig(std::string_view wordKind);
  static void InitSongConfig();
};

// A class with no members and no use, kept with the configuration classes.
class ConfigFileRegister {};
