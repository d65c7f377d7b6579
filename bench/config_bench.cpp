// Loading every configuration table, the constants and a word table from the built-in resources, as
// the first lookups of a launch do (target: all of it within 20 ms).
#include <benchmark/benchmark.h>

#include "Config/AllConfigs.h"
#include "Config/ConstConfig.h"
#include "Config/WordConfig.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"

namespace {

template <class R>
size_t LoadFresh() {
  auto text = engine::Resources::LoadText(std::string("Config_SO/SO_") + R::kName);
  if (!text) return 0;
  auto table = R::Asset::FromJson(*text, R::kName);
  return table ? table->data.size() : 0;
}

void BM_LoadAllTables(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    size_t rows = 0;
#define LOAD(R) rows += LoadFresh<R>();
    QUILL_FOR_EACH_CONFIG(LOAD)
#undef LOAD
    ConstConfig::SetData(engine::Resources::LoadText("Config_SO/ConstConfig").value_or(""));
    WordConfig::SetData(engine::Resources::LoadText("Config_SO/Word/English").value_or(""));
    if (rows == 0) state.SkipWithError("no configuration tables found");
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_LookupLevelRow(benchmark::State& state) {
  PianoLevelConfig::Instance();
  int id = 101;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PianoLevelConfig::GetConfig(id));
    id = id == 308 ? 101 : id + 1;
  }
}
BENCHMARK(BM_LookupLevelRow);

}  // namespace

BENCHMARK_MAIN();
