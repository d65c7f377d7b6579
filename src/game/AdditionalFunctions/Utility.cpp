/*
 * Small shared calculations: hierarchy paths, weighted picks, digests and second counts. The time
 * methods count from dateStart, and GetWeightIndex draws from one generator held as an engine
 * service, so it needs a current Engine once the weights have a positive total.
 */
#include "AdditionalFunctions/Utility.h"

#include <random>

#include "Config/NumParse.h"
#include "engine/device/digest.h"
#include "engine/loop/engine.h"

const engine::DateTime Utility::dateStart(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);

namespace {
// The game's shared random generator.
struct RandomSource {
  std::mt19937 rng{std::random_device{}()};
};
}  // namespace

std::string Utility::GetTransformPath(const engine::Transform* t) {
  if (!t) return {};
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

void Utility::RefreshLayoutGroup(engine::RectTransform* rect) {
  if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Draws r from 0 to total - 1 and returns the first index whose running sum exceeds it. Weights 2,
// 0, 3 give r from 0 to 4: 0 and 1 pick index 0, 2 to 4 pick index 2, and the strict comparison
// keeps a zero weight from being picked.
int Utility::GetWeightIndex(const std::vector<std::string>& weights) {
  if (weights.empty()) return -1;
  std::vector<int> values;
  int64_t total = 0;
  for (const auto& w : weights) {
    values.push_back(NumParse::Int(w, false));
    total += values.back();
  }
  if (total <= 0) return -1;
  auto& rng = engine::Engine::Current()->Service<RandomSource>().rng;
  int64_t r = std::uniform_int_distribution<int64_t>(0, total - 1)(rng);
  int64_t sum = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    sum += values[i];
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

std::string Utility::GetFileMD5(const std::string& path) { return engine::Md5FileHex(path, true).value_or(""); }

std::string Utility::GetStringMD5(const std::string& text) { return engine::Md5Hex(text, false); }

int Utility::GetTimeSecond() {
  return static_cast<int>((engine::DateTime::Now().Ticks() - dateStart.Ticks()) / engine::TimeSpan::TicksPerSecond);
}

int64_t Utility::GetTimeSecond(const engine::DateTime& dateTime) {
  return (dateTime.Ticks() - dateStart.Ticks()) / engine::TimeSpan::TicksPerSecond;
}

int Utility::GetWeek(int64_t time) { return dateStart.AddSeconds(static_cast<double>(time)).DayOfWeek(); }

// Hours do not wrap at 24: 90061 seconds give 25, 1, 1.
std::array<int, 3> Utility::SwitchSecondTo24(int time) {
  return {time / 3600, time / 60 - (time / 3600) * 60, time % 60};
}
