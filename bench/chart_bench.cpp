// Chart reader throughput on the largest generated chart, in events per second, beside the same
// events read through a JSON tree (nlohmann-json) as its peer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "View/Music/JsonRead.h"
#include "engine/assets/resources.h"

namespace fs = std::filesystem;

namespace {

// The largest chart the build generated; a synthetic one of the same shape when there is none.
std::string LargestChart(std::string* name) {
  std::string best;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(fs::path(QUILL_GENERATED_DIR) / "songserver", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    auto text = engine::ReadWholeFile(it->path());
    if (text && text->size() > best.size()) {
      best = std::move(*text);
      *name = it->path().filename().string();
    }
  }
  if (!best.empty()) return best;
  *name = "synthetic";
  best = "[";
  for (int i = 0; i < 300; ++i) {
    if (i) best += ',';
    best += "{\"pressKey\":\"" + std::string(i % 7 == 0 ? "heavy" : "light") +
            "\",\"time\":" + std::to_string(450 + i * 217) + "}";
  }
  return best + "]";
}

void BM_ReadLargestChart(benchmark::State& state) {
  std::string name;
  const std::string text = LargestChart(&name);
  size_t events = 0;
  for (auto _ : state) {
    JsonRead reader;
    if (!reader.ParseENJsonToObj(text)) {
      state.SkipWithError("chart does not parse");
      return;
    }
    events += reader.rhythms.size();
    benchmark::DoNotOptimize(reader.rhythms.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(events));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(name);
}
BENCHMARK(BM_ReadLargestChart);

// The peer: the whole text parsed into a JSON tree, then the same fields of every event taken out
// into the same events (time shifted, kind, index, style, line).
void BM_ReadLargestChartJsonTree(benchmark::State& state) {
  std::string name;
  const std::string text = LargestChart(&name);
  size_t events = 0;
  auto field = [](const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<int>() : 0;
  };
  for (auto _ : state) {
    std::vector<Rhythm> rhythms;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) {
      state.SkipWithError("chart does not parse");
      return;
    }
    rhythms.reserve(doc.size());
    for (const nlohmann::json& o : doc) {
      Rhythm e;
      e.time = o.at("time").get<float>() + JsonRead::kTimeShift;
      e.pressKey = o.at("pressKey").get<std::string>();
      e.index = field(o, "index");
      e.style = field(o, "style");
      e.line = field(o, "line");
      rhythms.push_back(std::move(e));
    }
    events += rhythms.size();
    benchmark::DoNotOptimize(rhythms.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(events));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(name);
}
BENCHMARK(BM_ReadLargestChartJsonTree);

}  // namespace

BENCHMARK_MAIN();
