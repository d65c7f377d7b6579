/*
 * Takes tiles and coins from the object pool and places them under the play view's groups; a
 * tile's x comes from its lane and its y from the event time. Tile and coin spawns share one lane
 * state: a spawn uses the current lane and stores the next, so the order of calls shapes the
 * pattern. CreateCoin puts that state back after its last row. When the view or a pooled object is
 * missing the spawn is skipped and totalTiles stays as it was.
 */
#include "View/PianoGame/SliderManager.h"

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/ConstConfig.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SliderClick.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/engine_owned.h"

SliderManager* SliderManager::Instance = nullptr;

namespace {
// Not a remainder: anything past the right edge lands in lane 0, so the coin step from lane 3 (3 +
// 2 = 5) gives 0, not 1.
int Wrap(int lane) {
  if (lane >= 4) return 0;
  if (lane < 0) return 3;
  return lane;
}

bool IsTapKey(const std::string& k) { return k == "light" || k == "heavy" || k == "SPheavy"; }
bool IsUncounted(const std::string& k) {
  return k == "startHigh" || k == "endHigh" || k == "tag02" || k == "tag06" || k == "Inslight";
}
}  // namespace

void SliderManager::Init() {
  engine::EngineOwned<SliderManager, &SliderManager::Instance>::Make();
  Instance->raceLineIndex = 2;
  Instance->lastIndex = -1;
  Instance->random.seed(std::random_device{}());
}

std::string SliderManager::LightSliderPath(int skinId) {
  std::string id = std::to_string(skinId);
  return "Skin" + id + "/" + id + "_LightSlider.prefab";
}

std::string SliderManager::LongSliderPath(int skinId) {
  std::string id = std::to_string(skinId);
  return "Skin" + id + "/" + id + "_LongSlider.prefab";
}

void SliderManager::UseSkin(int skinId) {
  // The empty test matters for skin 0: pathSkin_ starts at 0, so comparing ids alone would leave
  // its paths unbuilt.
  if (skinId == pathSkin_ && !lightPath_.empty()) return;
  pathSkin_ = skinId;
  lightPath_ = LightSliderPath(skinId);
  longPath_ = LongSliderPath(skinId);
}

void SliderManager::EnsurePaths() {
  if (lightPath_.empty()) UseSkin(PlayNeighbours::SelectedSkinId());
}

float SliderManager::InsertAllowance(float sliderHeight) {
  float c = ConstConfig::GetFloat("110");
  return sliderHeight * (1 - 2 * c);
}

// Inner lanes lean to the left: the sign of the draw takes lane 1 to 0 in 60% of cases, and lane 2
// to 1 in two thirds. Edge lanes have one neighbour and need no draw.
int SliderManager::SingleStep(int from) {
  switch (from) {
    case 1:
      return std::uniform_real_distribution<float>(-1.5f, 1.f)(random) < 0 ? 0 : 2;
    case 2:
      return std::uniform_real_distribution<float>(-1.f, 0.5f)(random) < 0 ? 1 : 3;
    case 0:
      return 1;
    default:
      return 2;
  }
}

engine::Vector3 SliderManager::CalculatePos(bool if_double, bool coinPos) {
  PianoGameView* view = PianoGameView::Instance;
  auto anchor = [view](int lane) { return view ? view->raceLine[static_cast<size_t>(lane)] : engine::Vector3{}; };
  raceLineIndex = Wrap(raceLineIndex);
  engine::Vector3 p = anchor(raceLineIndex);
  // Coins follow a fixed cycle 2, 1, 3, 0 and back to 2, so up to four coins in a row fall on
  // different lanes. The run counters are left alone.
  if (coinPos && !if_double) {
    int next = raceLineIndex == 2 ? raceLineIndex - 1 : raceLineIndex + 2;
    lastIndex = raceLineIndex;
    raceLineIndex = Wrap(next);
    return p;
  }
  // The first tile of a double is folded into lane 0 or 1 and its partner lane, two to the right,
  // is stored for the next call. From lane 3 this tile goes to 1 and the following one to 3.
  if (if_double) {
    int lane = raceLineIndex;
    if (lane == 2 || lane == 3) {
      lane -= 2;
      p = anchor(lane);
    }
    lastIndex = lane;
    raceLineIndex = Wrap(lane + 2);
    switchLessRL = 0;
    switchLessLR = 0;
    return p;
  }
  int from = raceLineIndex;
  if (from == 0 || from == 3) {
    switchLessRL = 0;
    switchLessLR = 0;
  }
  int next = SingleStep(from);
  int step = next - from;
  switchLessRL = step == 1 ? switchLessRL + 1 : 0;
  switchLessLR = step == -1 ? switchLessLR + 1 : 0;
  // A third step in the same direction is turned back. After lanes 0, 1, 2 a draw of 3 becomes 1;
  // after 3, 2, 1 a draw of 0 becomes 2. Runs restart at the edge lanes, so the reversed step
  // stays within 0 to 3.
  if (step == 1 && switchLessRL >= 3) {
    next = from - 1;
    switchLessRL = 0;
  } else if (step == -1 && switchLessLR >= 3) {
    next = from + 1;
    switchLessLR = 0;
  }
  lastIndex = from;
  raceLineIndex = Wrap(next);
  return p;
}

void SliderManager::CreatingLight(const Rhythm& rhythm, bool if_double) {
  PianoGameView* view = PianoGameView::Instance;
  if (!view || !view->sliderGroup) return;
  engine::Vector3 p;
  // An insert event skips the random walk: this tile keeps the current lane and the next one gets
  // the other lane of the same half.
  if (rhythm.haveInsert) {
    raceLineIndex = Wrap(raceLineIndex);
    p = view->raceLine[static_cast<size_t>(raceLineIndex)];
    lastIndex = raceLineIndex;
    raceLineIndex = raceLineIndex ^ 1;  // 0 <-> 1, 2 <-> 3
    switchLessRL = 0;
    switchLessLR = 0;
  } else {
    p = CalculatePos(if_double, false);
  }
  EnsurePaths();
  engine::GameObject* go = ObjectPool::GetObject(lightPath_);
  if (!go) return;
  go->transform()->SetParent(view->sliderGroup.Get(), false);
  go->SetActive(true);
  auto* tile = go->GetComponent<SliderClick>();
  if (!tile) return;
  tile->InitSlider(SliderClick::kTap, rhythm.time);
  engine::RectTransform* rt = go->rectTransform();
  rt->set_localPosition(p);
  // min_speed is in units per second and the event time in milliseconds: at speed 1000 an event at
  // 2500 ms sits at y = 2500.
  rt->set_anchoredPosition({p.x, view->min_speed * rhythm.time / 1000.f});
  tile->highlighteffect = view->if_high;
  tile->SetVisible();
  --totalTiles;
}

void SliderManager::CreatingLong(const Rhythm& rhythm, float endTime, bool if_double) {
  PianoGameView* view = PianoGameView::Instance;
  if (!view || !view->sliderGroup) return;
  float v = view->min_speed;
  float a = (endTime - rhythm.time) / 1000.f;
  // Shortens the hold by the allowance, converted from height to seconds here; the speed test
  // guards the division.
  if (insertTile && v > 0) a -= InsertAllowance(view->sliderHeight) / v;
  float b = a * v;
  // Must come before CalculatePos, because CreatingLight chooses a lane itself and the state would
  // otherwise advance twice. Past this point b exceeds a tile's height, which keeps the pivot
  // division below sound.
  if (b <= view->sliderHeight) {
    CreatingLight(rhythm, if_double);
    return;
  }
  engine::Vector3 p = CalculatePos(if_double, false);
  if (rhythm.haveInsert) {
    switchLessRL = 0;
    switchLessLR = 0;
    // Replaces the lane just drawn: lastIndex now holds this hold's lane, and the next tile goes
    // to the outer lane of the opposite half.
    raceLineIndex = (lastIndex == 0 || lastIndex == 1) ? 3 : 0;
  }
  EnsurePaths();
  engine::GameObject* go = ObjectPool::GetObject(longPath_);
  if (!go) return;
  go->transform()->SetParent(view->sliderGroup.Get(), false);
  go->SetActive(true);
  auto* tile = go->GetComponent<SliderClick>();
  if (!tile) return;
  tile->highlighteffect = view->if_high;
  engine::RectTransform* rt = go->rectTransform();
  rt->set_sizeDelta({rt->sizeDelta().x, b});
  tile->rectHeight = b;
  tile->InitSlider(SliderClick::kHold, rhythm.time);
  // Puts the pivot one tile width above the bottom edge: width 270 in a height of 1080 gives 0.25.
  // The size has to be set first. The position written below then brings that point, not the
  // hold's centre, to the event's y.
  SetPivot(rt, view->sliderWidth / b);
  rt->set_localPosition(p);
  rt->set_anchoredPosition({p.x, v * rhythm.time / 1000.f});
  tile->longtimeuse = a;
  tile->SetVisible();
  --totalTiles;
}

void SliderManager::SetPivot(engine::RectTransform* rectTransform, float pivoty) {
  if (!rectTransform) return;
  engine::Vector2 pivot = rectTransform->pivot();
  float h = rectTransform->rect().height;
  engine::Vector2 at = rectTransform->anchoredPosition();
  rectTransform->set_pivot({pivot.x, pivoty});
  // Moving the pivot alone would shift the rectangle, so the position moves by the same distance:
  // at height 1000, going from 0.5 to 0.25 lowers it by 250.
  rectTransform->set_anchoredPosition({at.x, at.y + (pivoty - pivot.y) * h});
}

// Measures from a tap key to the next event that is not in the uncounted list, whatever its kind.
// With "light" at 1000, "tag02" at 1100 and "heavy" at 1400 the gap is 400. The signed count lets
// an empty chart skip the loop.
float SliderManager::CalculateMinTime(const std::vector<Rhythm>& rhythms) {
  float result = 100000.f;
  const int count = static_cast<int>(rhythms.size());
  int i = 0;
  while (i < count - 1) {
    while (!IsTapKey(rhythms[static_cast<size_t>(i)].pressKey)) {
      ++i;
      if (i >= count - 1) return result;
    }
    int j = i + 1;
    while (j < count && IsUncounted(rhythms[static_cast<size_t>(j)].pressKey)) ++j;
    if (j < count) {
      float dt = rhythms[static_cast<size_t>(j)].time - rhythms[static_cast<size_t>(i)].time;
      // Gaps of 1 ms or less are dropped, so the simultaneous tiles of a double do not become the
      // minimum.
      if (!StaticUtlis::FloatIsZero(dt) && dt > 1 && dt <= result) result = dt;
    }
    i = j;
  }
  return result;
}

engine::Coroutine SliderManager::CreateCoin() {
  for (int f = 0; f < 4; ++f) co_await engine::NextFrame{};
  std::uniform_int_distribution<int> draw(0, 13999);
  for (int row = 0; row < 18; ++row) {
    PianoGameView* view = PianoGameView::Instance;
    if (!view || !view->coinGroup) co_return;
    int r = draw(random);
    // Of 14000 equally likely draws, 2001 give two coins, 8000 give three and 3999 give four.
    int count = r <= 2000 ? 2 : (r >= 10001 ? 4 : 3);
    for (int k = 0; k < count; ++k) {
      engine::Vector3 p = CalculatePos(false, true);
      engine::GameObject* go = ObjectPool::GetObject(CoinSliderPath);
      if (!go) continue;
      go->transform()->SetParent(view->coinGroup.Get(), false);
      go->SetActive(true);
      engine::RectTransform* rt = go->rectTransform();
      rt->set_localPosition(p);
      rt->set_sizeDelta({view->sliderWidth, view->sliderHeight});
      rt->set_anchoredPosition({p.x, view->sliderHeight * static_cast<float>(row)});
    }
    // Splits the spawning into two batches of nine rows on separate frames. The view is looked up
    // again for every row because it may be gone after a wait.
    if (row == 8) co_await engine::NextFrame{};
  }
  // The coins have moved the shared lane state, so it is reset for the tiles that follow.
  ResetCalculate();
}

void SliderManager::CreatingCoin() { CoroutineManager::StartInvoke(CreateCoin()); }

void SliderManager::ResetCalculate() {
  raceLineIndex = 2;
  lastIndex = 0;
}

void SliderManager::CreatingSpecialRhythm(SliderClick* sliderClick) {
  PianoGameView* view = PianoGameView::Instance;
  if (!sliderClick || !view || !view->sliderGroup) return;
  engine::GameObject* go = ObjectPool::GetObject(SpecialEffectPath);
  if (!go) return;
  go->transform()->SetParent(view->sliderGroup.Get(), false);
  // Local positions can be copied directly because the spawn methods parent tiles to this same
  // group.
  go->transform()->set_localPosition(sliderClick->transform()->localPosition());
  sliderClick->booster104 = go;
  go->SetActive(true);
}
