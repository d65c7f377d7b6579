// The chart's maximum points and tile count: the denominator of the score bar and the budget of the
// tile factory.
#include <cmath>

#include "Config/BoosterConfig.h"
#include "Config/NumParse.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"

namespace {
// The first event from `from` on keyed `key` whose end is not taken yet; -1 when there is none.
int FirstUnchecked(const std::vector<Rhythm>& chart, size_t from, const char* key) {
  for (size_t i = from; i < chart.size(); ++i)
    if (!chart[i].check && chart[i].pressKey == key) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Walks the chart once and marks events as it goes: check on used ends, haveInsert on holds and
// the tiles inside them. The marks stay, so the chart has to arrive with check unset or its holds
// find no end.
void PianoGameView::CalculateMaxPoint(std::vector<Rhythm>& chart) {
  const float v = min_speed, sW = sliderWidth, sH = sliderHeight;
  const float allowance = SliderManager::InsertAllowance(sH);
  auto holdPoints = [&](float t, int perTile, int tiles) -> int {
    if (t * v <= sH) return 10 * tiles;  // as short as a tap: it becomes one
    if (t <= 0) return 0;
    // With v = 1000, sW = 180 and t = 2 s, 0.27 s is taken off and 17.3 is cut to 17; a single
    // hold is then worth 22 points and a double one 44.
    return tiles * (perTile + static_cast<int>(std::trunc((t - 1.5f * sW / v) * 10.f)));
  };
  int maxPoints = 0, tiles = 0;
  for (size_t i = 0; i < chart.size(); ++i) {
    Rhythm& r = chart[i];
    const std::string& key = r.pressKey;
    if (key == "heavy" || key == "SPheavy") {
      tiles += 2;
      maxPoints += 20;
    } else if (key == "light" || key == "Inslight") {
      tiles += 1;
      maxPoints += 10;
    } else if (key == "tag01") {
      tiles += 1;
      int end = FirstUnchecked(chart, i, "tag02");
      float endTime = r.time;
      if (end >= 0) {
        // Taking the end keeps a later overlapping hold from using it too. A hold without an end
        // has length 0 and counts as a tap, 10 points.
        chart[static_cast<size_t>(end)].check = true;
        endTime = chart[static_cast<size_t>(end)].time;
        for (size_t k = i; k < static_cast<size_t>(end); ++k)
          if (chart[k].pressKey == "Inslight") {
            chart[k].haveInsert = true;
            r.haveInsert = true;
          }
      }
      float t = (endTime - r.time) / 1000.f;
      // The inserted tile shortens the hold by a distance, turned into seconds here; the test
      // avoids dividing by zero.
      if (r.haveInsert && v > 0) t -= allowance / v;
      maxPoints += holdPoints(t, 5, 1);
    } else if (key == "tag03") {
      tiles += 2;
      int end = FirstUnchecked(chart, i, "tag04");
      float endTime = r.time;
      if (end >= 0) {
        chart[static_cast<size_t>(end)].check = true;
        endTime = chart[static_cast<size_t>(end)].time;
      }
      float t = (endTime - r.time) / 1000.f;
      maxPoints += holdPoints(t, 5, 2);
    }
  }
  // The leading :: names the type, since the member of the same name hides it here.
  if (::StarLinePanel* bar = StarLinePanel.Get()) bar->max_total_point = maxPoints;
  SliderManager* factory = SliderManager::Instance;
  if (!factory) return;
  factory->totalTiles = tiles;
  // Cleared first, so each early return below leaves no special tiles.
  factory->totalSpecialTiles = 0;
  bool hard = PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard;
  if (!hard) return;
  const BoosterConfig* bonus = BoosterConfig::GetConfig(104);
  if (!bonus || bonus->type.empty()) return;
  std::vector<std::string> fields = NumParse::Split(bonus->type, ';', false);
  if (fields.size() < 2) return;
  int percent = NumParse::Int(fields[1]);
  // Halves go to the even number in the default rounding mode: 25 percent of 10 tiles is 2.5 and
  // gives 2.
  factory->totalSpecialTiles = static_cast<int>(std::nearbyint(static_cast<float>(percent) / 100.f * tiles));
}
