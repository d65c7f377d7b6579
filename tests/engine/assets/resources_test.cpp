/*
 * Checks how resource paths are accepted and then looked up. IsSafeRelativePath is tested on its
 * own with a table of paths, and the Resources tests then search temporary folders, where order
 * decides between files of the same name and the extension may be left out. The last two tests
 * cover where the folder list comes from when a test sets none.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_path.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "temp_folder.h"

using namespace engine;

TEST(AssetPath, RefusesPathsThatLeaveTheirFolder) {
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"Config_SO/ConstConfig", true},
      {"a/b.c/d", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x", false},
      {"a/../../x", false},
      {"a//b", false},
      {"a/./b", false},
      {"a\\b", false},
      {"a/", false},
      {"..", false},
      {"c:/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
  // The length is passed explicitly because a plain literal would end at the embedded null and be
  // tested as "a".
  EXPECT_FALSE(IsSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST(Resources, FindsAPathWithoutExtensionInRootOrder) {
  Engine eng;
  TempFolder a, b;
  a.Write("Config_SO/ConstConfig.txt", "from a");
  b.Write("Config_SO/ConstConfig.json", "from b");
  b.Write("Config_SO/Only.bytes", "bytes");
  b.Write("Exact/file.mp3", "mp3");
  // Both folders hold a ConstConfig, with different extensions; the earlier folder wins, so the
  // text comes from a.
  Resources::SetFolders({a.path, b.path});
  EXPECT_EQ(Resources::LoadText("Config_SO/ConstConfig"), "from a");
  EXPECT_EQ(Resources::LoadText("Config_SO/Only"), "bytes");
  EXPECT_EQ(Resources::LoadText("Exact/file.mp3"), "mp3");
  auto bytes = Resources::LoadBytes("Config_SO/Only");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 5u);
  EXPECT_TRUE(Resources::Exists("Config_SO/Only"));
  EXPECT_FALSE(Resources::Exists("Config_SO/Missing"));
  EXPECT_FALSE(Resources::LoadText("Config_SO").has_value());  // a folder is no resource
}

TEST(Resources, RefusesEscapingPathsWithALoggedError) {
  Engine eng;
  TempFolder root, outside;
  outside.Write("secret.txt", "secret");
  Resources::SetFolders({root.path / "inner"});
  std::filesystem::create_directories(root.path / "inner");
  Log::SetEcho(false);
  Log::Clear();
  std::string escape = "../" + outside.path.filename().string() + "/secret";
  EXPECT_FALSE(Resources::LoadText(escape).has_value());
  EXPECT_FALSE(Resources::LoadText(outside.path.string() + "/secret").has_value());
  // A file that is merely absent also loads as nothing, so the logged message is what shows a
  // refusal.
  EXPECT_TRUE(Log::Contains("resource path refused"));
  Log::SetEcho(true);
}

TEST(Resources, DefaultsIncludeTheSourceAssetsFolder) {
  auto folders = ResourceRoots::Defaults();
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.front(), std::filesystem::path(QUILL_ASSETS_DIR));
}

TEST(Resources, TheAssetsSettingReplacesTheBuiltInFolder) {
  Engine eng;
  TempFolder installed;
  installed.Write("Config_SO/ConstConfig.txt", "installed");
  // No SetFolders call is made here, so the folder list has to come from the setting.
  Settings::SetString("assetsDir", installed.path.string());
  EXPECT_EQ(Resources::Folders().front(), installed.path);
  EXPECT_EQ(Resources::LoadText("Config_SO/ConstConfig"), "installed");
}
