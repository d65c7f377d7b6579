// board-tool: builds the leaderboard boards of a store from the results the game uploaded.
//
//   board-tool --folder DIR [--date YYYY-MM-DD] [--rows N]
//   board-tool --settings FILE [--date YYYY-MM-DD] [--rows N]
//
// --folder names a folder store (the game's default store); --settings reads the game's settings
// file and its "cloudStore.*" values (an S3-compatible endpoint, or "cloudStore.folder"). --date
// chooses the week that is "ThisWeek" (default: today, UTC); --rows the longest board (default 100).
// Prints each board written; problems go to stderr; the exit status is 0 only when every board was
// written.
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "board_builder.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "board-tool: " << why << "\n"
            << "usage: board-tool (--folder DIR | --settings FILE) [--date YYYY-MM-DD] [--rows N]\n";
  return 2;
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback = "") {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<double> Seconds(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it != j.end() && it->is_number()) return it->get<double>();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder, settingsFile, date;
  size_t rows = 100;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--folder")
      folder = value();
    else if (a == "--settings")
      settingsFile = value();
    else if (a == "--date")
      date = value();
    else if (a == "--rows") {
      std::string n = value();
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end || v < 1 || v > 100000) return Usage("--rows takes a number from 1 to 100000");
      rows = static_cast<size_t>(v);
    } else {
      return Usage("unknown argument " + a);
    }
  }
  if (folder.empty() == settingsFile.empty()) return Usage("name either --folder or --settings");

  engine::ObjectStoreConfig config;
  if (!folder.empty()) {
    config.folder = folder;
  } else {
    std::ifstream in(settingsFile);
    nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    if (!in || s.is_discarded() || !s.is_object()) return Usage("cannot read the settings file " + settingsFile);
    config.endpoint = Text(s, "cloudStore.endpoint");
    config.region = Text(s, "cloudStore.region", "us-east-1");
    config.bucket = Text(s, "cloudStore.bucket");
    config.addressing = Text(s, "cloudStore.addressing", "path") == "virtual" ? engine::StoreAddressing::VirtualHost
                                                                              : engine::StoreAddressing::PathStyle;
    config.accessKeyId = Text(s, "cloudStore.accessKeyId");
    config.secretAccessKey = Text(s, "cloudStore.secretAccessKey");
    config.folder = Text(s, "cloudStore.folder");
    config.timeoutSeconds = Seconds(s, "cloudStore.timeoutSeconds");
    config.connectTimeoutSeconds = Seconds(s, "cloudStore.connectTimeoutSeconds");
    if (config.endpoint.empty() && config.folder.empty())
      return Usage("the settings name no cloudStore.endpoint and no cloudStore.folder");
  }
  std::string error;
  auto store = engine::MakeObjectStore(config, &error);
  if (!store) return Usage(error);

  boards::BuildOptions options;
  options.rows = rows;
  options.today = engine::DateTime::UtcNow().Date();
  if (!date.empty()) {
    auto d = engine::DateTime::Parse(date);
    if (!d || date.size() != 10) return Usage("--date takes YYYY-MM-DD");
    options.today = d->Date();
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string work = std::string(tmp && *tmp ? tmp : "/tmp") + "/board-tool-XXXXXX";
  if (!::mkdtemp(work.data())) return Usage("cannot make a work folder");
  options.work = work;

  boards::BuildReport report = boards::Build(*store, options);
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  for (const std::string& line : report.written) std::cout << "wrote " << line << "\n";
  for (const std::string& line : report.problems) std::cerr << "board-tool: " << line << "\n";
  std::cout << report.written.size() << " boards from " << store->Describe() << "\n";
  return report.ok ? 0 : 1;
}
