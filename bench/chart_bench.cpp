// Chart reader throughput on the largest generated chart, in events per second.
#include <benchmark/benchmark.h>

#include <filesystem>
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

}  // namespace

BENCHMARK_MAIN();
