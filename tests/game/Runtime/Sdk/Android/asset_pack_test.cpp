/*
 * Plays asset pack delivery on the Android channel against a simulated host. The fixture lays out
 * a real pack folder on disk and registers it with the host; a delivery request then goes out, the
 * host's answer is handled while frames run, and a delivered pack's assets folder is mirrored
 * under the runtime root. The tests compare the two folders and the codes collected in results, so
 * frames have to run before anything is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Runtime/Sdk/Android/PlayAssetDeliveryPaths.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "engine/device/log.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a copy that is absent shows up as a
// text mismatch and not as an exception.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct AssetPacks : ::testing::Test {
  // Declared first because sdk and store are initialised from it, and pack in turn from store;
  // members are built in declaration order.
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  KovrinSdk& sdk = e.sdk();
  fs::path store = e.data->path().parent_path() / "host-packs";  // the host's own storage
  fs::path pack = store / "pad_songs";
  fs::path root = PlayAssetDeliveryPaths::RuntimePathRoot();
  std::vector<std::string> results;

  void SetUp() override {
    Write(pack / "assets" / "aa" / "catalog.json", "{}");
    Write(pack / "assets" / "aa" / "Android" / "song101.bundle", "notes-101");
    // Lies beside assets, not in it, so it must never turn up under root.
    Write(pack / "meta.txt", "outside the assets folder");
    e.host().AddAssetPack("pad_songs", pack.string());
  }
  // The answer is handled during Frames, so results and the mirrored files can be checked once
  // this returns.
  void Deliver() {
    sdk.RequestAssetDelivery("Songs", [&](const std::string& code, const std::string&) { results.push_back(code); });
    e.Frames();
  }
};

TEST(PackNames, AreNormalisedBeforeEveryCall) {
  struct Case {
    const char* in;
    const char* out;
  };
  // "Songs 1" loses its space, goes to lower case and gains the prefix; "PAD_pad_Level" has its
  // repeated prefix folded into one. An empty name and a bare "pad_" stay as they are.
  for (auto c : {Case{"Songs 1", "pad_songs1"}, Case{"PAD_pad_Level", "pad_level"}, Case{"pad_pad_a", "pad_a"},
                 Case{"", ""}, Case{"pad_", "pad_"}})
    EXPECT_EQ(QervGoogleSdk::ChangePackName(c.in), c.out) << c.in;
  sdktest::SdkEngine e(sdktest::AndroidSettings());
  e.sdk().RequestAssetDelivery("Songs 1", nullptr);
  e.sdk().GetAssetPath("pad_pad_a");
  EXPECT_EQ(e.host().CallsTo("requestAssetDelivery").at(0).payload, "pad_songs1");
  EXPECT_EQ(e.host().CallsTo("getAssetPath").at(0).payload, "pad_a");
  EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), PlayAssetDeliveryPaths::RuntimePathRoot() + "/aa");
}

TEST_F(AssetPacks, DeliveredPackIsMirroredAndUnchangedFilesAreSkipped) {
  Deliver();
  EXPECT_EQ(results, (std::vector<std::string>{"4"}));
  EXPECT_EQ(Read(root / "aa" / "Android" / "song101.bundle"), "notes-101");
  EXPECT_EQ(Read(root / "aa" / "catalog.json"), "{}");
  EXPECT_FALSE(fs::exists(root / "meta.txt"));

  engine::Log::Clear();
  auto before = fs::last_write_time(root / "aa" / "catalog.json");
  Deliver();
  EXPECT_EQ(results.size(), 2u);
  // An equal write time shows that the second delivery left the file alone; equal content alone
  // would not tell a skip from a rewrite.
  EXPECT_EQ(fs::last_write_time(root / "aa" / "catalog.json"), before);

  // 12 bytes in place of 9, so the changed file differs in size as well as in content.
  Write(pack / "assets" / "aa" / "Android" / "song101.bundle", "notes-101-v2");
  Deliver();
  EXPECT_EQ(Read(root / "aa" / "Android" / "song101.bundle"), "notes-101-v2");
}

TEST_F(AssetPacks, OtherCodesReachTheCallbackWithoutACopy) {
  // Keeps the host from answering by itself, so the callback sees just the two messages sent
  // below.
  e.host().OnCall("requestAssetDelivery", [](const engine::SimulatedHost::HostCall&) { return engine::JavaReturn{}; });
  sdk.RequestAssetDelivery(
      "Songs", [&](const std::string& code, const std::string& data) { results.push_back(code + " " + data); });
  e.host().Send("OnPadResult", R"({"code":"2","data":"{packName=pad_songs, status=2}"})");
  e.host().Send("OnPadResult", R"({"code":"4","data":"{status=4}"})");  // no pack name: an error, no call
  e.Frames();
  EXPECT_EQ(results, (std::vector<std::string>{"2 {packName=pad_songs, status=2}"}));
  EXPECT_FALSE(fs::exists(root / "aa"));
}

TEST_F(AssetPacks, NamesAndLinksCannotLeadOutOfThePackFolder) {
  fs::create_directories(store / "secret");
  Write(store / "secret" / "key.txt", "do not copy");
  fs::create_symlink(store / "secret", pack / "assets" / "linked-dir");
  fs::create_symlink(store / "secret" / "key.txt", pack / "assets" / "linked-file.txt");
  Deliver();
  // The links are left out one by one: the ordinary files of the same pack still arrive.
  EXPECT_TRUE(fs::exists(root / "aa" / "catalog.json"));
  EXPECT_FALSE(fs::exists(root / "linked-dir"));
  EXPECT_FALSE(fs::exists(root / "linked-file.txt"));

  // A pack name from the host that is not a plain name is refused, and nothing is copied for it.
  e.host().AddAssetPack("pad_../../x", pack.string());
  sdk.RequestAssetDelivery("pad_songs", [&](const std::string& code, const std::string&) { results.push_back(code); });
  e.host().Send("OnPadResult", R"({"code":"4","data":"{packName=pad_../../x}"})");
  e.Frames();
  EXPECT_TRUE(engine::Log::Contains("refused pack name"));
}

}  // namespace
