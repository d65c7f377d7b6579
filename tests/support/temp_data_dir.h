#pragma once
// A temporary data folder for one test.
//
//   engine::Engine eng;
//   TempDataDir data;                          // configures eng's Device and opens fresh stores there
//   engine::SecurePrefs::SetInt("coins", 5);
//   data.ReopenStores();                       // as after a restart of the program
//   EXPECT_EQ(engine::SecurePrefs::GetInt("coins"), 5);
//
// Settings can be given as JSON: TempDataDir data(nlohmann::json{{"SongServerBase", "file:///tmp/songs"}}).
// A second engine in the same test calls data.Attach() to use the same folder.
// The destructor waits for the current engine's workers, closes its stores and deletes the folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"

class TempDataDir {
 public:
  explicit TempDataDir(const nlohmann::json& settings = nlohmann::json::object()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillmere-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "cannot make a temporary folder from " << tmpl;
    root_ = tmpl;
    data_ = root_ / "data";
    settingsFile_ = root_ / "settings.json";
    std::ofstream(settingsFile_) << settings.dump();
    Attach();
  }
  ~TempDataDir() {
    if (engine::Engine* e = engine::Engine::Current()) {
      // Work still running lands before the folder goes: a worker's result can start another write
      // (a loaded file cached), so wait until the workers are idle and nothing more comes back.
      for (int round = 0; round < 16; ++round) {
        e->workers().WaitIdle();
        if (e->mainQueue().Drain() == 0) break;
      }
      engine::Prefs::Close();
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // The data folder (Device::persistentDataPath()).
  const std::filesystem::path& path() const { return data_; }
  std::filesystem::path operator/(const std::string& name) const { return data_ / name; }
  const std::filesystem::path& settingsFile() const { return settingsFile_; }

  // Configures the current engine's Device on this folder and opens its stores.
  void Attach() {
    EXPECT_TRUE(engine::Device::Configure({data_, settingsFile_}));
    EXPECT_TRUE(engine::Prefs::Open());
  }
  // Closes and reopens the stores, reading them back from the file.
  void ReopenStores() {
    engine::Prefs::Close();
    EXPECT_TRUE(engine::Prefs::Open());
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path data_;
  std::filesystem::path settingsFile_;
};
