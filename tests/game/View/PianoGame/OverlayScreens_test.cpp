// Headless screenshots of the prepare overlay, the settlement (won and lost), the revive offer, the
// pause menu and the first-play panel: each frame is not blank and its main texts really draw. With
// QUILL_VIEW_SHOTS set to a folder the shots are written there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Main/AudioManager.h"
#include "Main/Award.h"
#include "Main/Currency.h"
#include "Main/DropDownManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/MissPanel.h"
#include "View/PianoGame/NewPlayerLeadingPanel.h"
#include "View/PianoGame/PausePanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SettlementMassage.h"
#include "View/PianoGame/SettlementView.h"
#include "View/PianoGame/StarLinePanel.h"
#include "View/Reward/GetRewardView.h"
#include "engine/anim/particle_system.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct OverlayShots : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override {
    engine::Log::SetEcho(false);
    Currency::Init();
    DropDownManager::Init();
    DropDownManager::SetSeed(3);
    AudioManager::Init();
    MusicManager::Init();
    for (int i = 0; i < 600 && !MusicManager::Instance().musicInfoSuccess; ++i) scene.Step();
    ASSERT_TRUE(MusicManager::Instance().musicInfoSuccess);
    PianoGameManager::Init();
    engine::Device::SetInternetReachability(0);  // no song loads: the shots need none
  }
  void TearDown() override {
    engine::Time::set_timeScale(1);
    engine::Log::SetEcho(true);
  }
  void Enter(int level) {
    PianoGameManager::Instance->SetNowSongLevelId(level);
    ViewManager::OpenView(ViewType::PianoGameView);
    ViewManager::OpenView(ViewType::PianoPrepareView);
    Settle(30);
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.eng.workers().WaitIdle();
      scene.Step();
    }
  }
  void Result(int point, int stars, int miss) {
    StarLinePanel* bar = StarLinePanel::Instance;
    bar->max_total_point = 1000;
    bar->point = point;
    bar->starCount = stars;
    bar->perfectCount = 52;
    bar->perfectcombo = miss ? 10 : 52;
    bar->greatCount = 6;
    bar->goodCount = 2;
    bar->missCount = miss;
  }
  // The settlement of level 104 after a won (862 points, three stars) or lost (240, one star) song,
  // its stars and count-ups run.
  SettlementView* Settlement(bool won) {
    Enter(104);
    if (won)
      Result(862, 3, 0);
    else
      Result(240, 1, 3);
    SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(
        PianoGameMode::Main, won ? SettlementMassage::kWon : SettlementMassage::kLost));
    Settle(240);
    return SettlementView::Instance;
  }
  void ExpectDrawn(engine::Text* text) {
    ASSERT_NE(text, nullptr);
    EXPECT_GT(scene.TextPixels(text), 20) << text->gameObject()->name() << " \"" << text->text() << "\"";
  }
};

TEST_F(OverlayShots, PrepareOverlay) {
  MusicModeInfo record = *MusicManager::Instance().LevelIdToMusicInfo(104).modeInfo;
  record.SetScore(1860);
  record.SetStars(2);
  record.SetFullperfect(1);
  Enter(104);
  PianoPrepareView* p = PianoPrepareView::Instance;
  ASSERT_NE(p, nullptr);
  EXPECT_GT(scene.DistinctColours(), 40u);
  ExpectDrawn(p->MusicName.Get());
  ExpectDrawn(p->HighestScore.Get());
  ExpectDrawn(p->LevelNum.Get());
  scene.Save("prepare_overlay");
}

TEST_F(OverlayShots, SettlementWon) {
  SettlementView* v = Settlement(true);
  ASSERT_NE(v, nullptr);
  EXPECT_GT(scene.DistinctColours(), 40u);
  ExpectDrawn(v->Score.Get());
  ExpectDrawn(v->MusicName.Get());
  ExpectDrawn(v->PerfectCount.Get());
  scene.Save("settlement_won");
}

// A won settlement's stars burst into gold sparkles as they light: the sparkles draw around the
// star (over it and the panel), each at its particle's place, and nothing else in the frame changes.
TEST_F(OverlayShots, SettlementStarsBurstIntoVisibleSparkles) {
  Enter(104);
  Result(862, 3, 0);
  SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(PianoGameMode::Main, SettlementMassage::kWon));
  SettlementView* v = SettlementView::Instance;
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->starParticles.size(), 3u);
  engine::ParticleSystem* first = v->starParticles[0].Get();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 120 && first->particleCount() == 0; ++i) Settle(1);
  ASSERT_GT(first->particleCount(), 0) << "the first star's burst did not play";
  Settle(6);  // a tenth of a second: the sparkles fly apart
  scene.eng.StepFrames(1, 0.0);
  std::vector<uint8_t> with = scene.Frame();
  scene.Save("settlement_star_burst");
  // Where the sparkles are, as boxes around each particle.
  struct Box {
    float x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (auto& ref : v->starParticles)
    if (engine::ParticleSystem* ps = ref.Get())
      for (const engine::Particle& p : ps->particles()) {
        engine::Vector3 c = ps->WorldPosition(p);
        float r = p.size / 2 + 1.5f;
        boxes.push_back({c.x - r, c.y - r, c.x + r, c.y + r});
      }
  ASSERT_GE(boxes.size(), 10u);
  // The same frame (no time passes) without the sparkles.
  for (auto& ref : v->starParticles)
    if (engine::ParticleSystem* ps = ref.Get()) ps->Clear();
  scene.eng.StepFrames(1, 0.0);
  std::vector<uint8_t> without = scene.Frame();
  const int w = scene.display.width(), h = scene.display.height();
  int changed = 0, stray = 0, sx = -1, sy = -1, goldish = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
      if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2]) continue;
      ++changed;
      // Gold over anything: red high, blue lowest.
      goldish += with[i] > 150 && with[i] >= with[i + 1] && with[i + 1] > with[i + 2];
      bool near = std::any_of(boxes.begin(), boxes.end(),
                              [&](const Box& b) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; });
      if (!near && stray++ == 0) sx = x, sy = y;
    }
  EXPECT_GT(changed, 300) << "the sparkles do not show";
  EXPECT_GT(goldish, changed / 2) << "the sparkles are not gold";
  EXPECT_EQ(stray, 0) << "a changed pixel away from every sparkle, first at " << sx << "," << sy;
}

TEST_F(OverlayShots, SettlementLost) {
  SettlementView* v = Settlement(false);
  ASSERT_NE(v, nullptr);
  EXPECT_GT(scene.DistinctColours(), 40u);
  ExpectDrawn(v->Score.Get());
  scene.Save("settlement_lost");
}

// The wide retry button after a loss is one flat face inside its rounded outline, at every scale its
// breathing zoom passes through: no seam where the pieces of its sliced frame meet.
TEST_F(OverlayShots, LostSettlementRetryButtonShowsNoSeam) {
  SettlementView* v = Settlement(false);
  ASSERT_NE(v, nullptr);
  UIButton* retry = v->retry.Get();
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(retry->gameObject()->activeInHierarchy());
  ASSERT_GT(retry->rectTransform()->sizeDelta().x, 200.f);
  // Only the button's face: its caption hidden.
  for (engine::Text* t : retry->gameObject()->GetComponentsInChildren<engine::Text>())
    t->set_color({t->color().r, t->color().g, t->color().b, 0});
  const int w = scene.display.width(), h = scene.display.height();
  float scaleSeen[2] = {10, 0};
  for (int frame = 0; frame < 60; frame += 3) {
    Settle(3);
    scaleSeen[0] = std::min(scaleSeen[0], retry->transform()->localScale().x);
    scaleSeen[1] = std::max(scaleSeen[1], retry->transform()->localScale().x);
    std::vector<uint8_t> f = scene.Frame();
    engine::Vector3 c[4];
    retry->rectTransform()->GetWorldCorners(c);
    // Inside the rounded corners and the outline.
    int x0 = static_cast<int>(c[0].x) + 40, x1 = static_cast<int>(c[2].x) - 40;
    int y0 = static_cast<int>(c[0].y) + 12, y1 = static_cast<int>(c[2].y) - 12;
    ASSERT_GT(x1 - x0, 150);
    ASSERT_GT(y1 - y0, 60);
    auto at = [&](int x, int y) { return &f[(static_cast<size_t>(h - 1 - y) * w + x) * 4]; };
    const uint8_t* face = at((x0 + x1) / 2, (y0 + y1) / 2);
    int off = 0, fx = -1, fy = -1;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const uint8_t* p = at(x, y);
        if (std::abs(p[0] - face[0]) + std::abs(p[1] - face[1]) + std::abs(p[2] - face[2]) > 12 && off++ == 0)
          fx = x, fy = y;
      }
    EXPECT_EQ(off, 0) << "seam pixels on the retry button at scale " << retry->transform()->localScale().x
                      << ", first at " << fx << "," << fy;
  }
  EXPECT_LT(scaleSeen[0], scaleSeen[1]) << "the button's zoom did not run";
  scene.Save("settlement_lost_retry");
}

// The reward popup that a settlement opens for a gift song: its shine shows on the panel while it
// grows and once grown, and leaves every pixel outside the panel as it would be without it.
TEST_F(OverlayShots, SettlementRewardShineStaysInsideThePanel) {
  ASSERT_NE(Settlement(true), nullptr);
  ViewManager::OpenView(GetRewardView::kPath,
                        std::make_shared<AwardArrayArg>("歌曲", std::vector<Award>{{111, 102, 0, 0}}, nullptr));
  auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->effct, nullptr);
  engine::RectTransform* panel = view->transform()->Find("Scroll View")->gameObject()->rectTransform();
  const int w = scene.display.width(), h = scene.display.height();
  for (int frames : {9, 51}) {  // while the shine grows, and when it has grown
    Settle(frames);
    ASSERT_TRUE(view->effct->activeInHierarchy());
    std::vector<uint8_t> with = scene.Frame();
    // The same frame again (no time passes) without the shine.
    std::vector<std::pair<engine::Graphic*, engine::Color>> shine;
    for (engine::Graphic* g : view->effct->GetComponentsInChildren<engine::Graphic>()) {
      shine.emplace_back(g, g->color());
      g->set_color({g->color().r, g->color().g, g->color().b, 0});
    }
    ASSERT_FALSE(shine.empty());
    scene.eng.StepFrames(1, 0.0);
    std::vector<uint8_t> without = scene.Frame();
    for (auto& [g, c] : shine) g->set_color(c);
    scene.eng.StepFrames(1, 0.0);
    engine::Vector3 k[4];
    panel->GetWorldCorners(k);
    int inside = 0, outside = 0, ox = -1, oy = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2]) continue;
        bool in = x >= k[0].x - 1 && x <= k[2].x + 1 && y >= k[0].y - 1 && y <= k[2].y + 1;
        if (in)
          ++inside;
        else if (outside++ == 0)
          ox = x, oy = y;
      }
    EXPECT_EQ(outside, 0) << "after " << frames << " frames the shine reaches past the panel, first at " << ox << ","
                          << oy;
    EXPECT_GT(inside, 2000) << "after " << frames << " frames the shine does not show on the panel";
  }
  scene.Save("settlement_reward_song");
}

TEST_F(OverlayShots, ReviveOfferAndPauseMenu) {
  Enter(104);
  ViewManager::HideView(ViewType::PianoPrepareView);
  PianoGameView* view = PianoGameView::Instance;
  view->InGameUI->alpha = 1;
  view->if_miss = true;
  view->misspanel->SetActive(true);
  view->misspanel->GetComponent<MissPanel>()->CountDown(nullptr);
  Settle(40);
  EXPECT_GT(scene.DistinctColours(), 20u);
  scene.Save("revive_offer");

  view->if_miss = false;
  view->misspanel->SetActive(false);
  ASSERT_TRUE(PausePanel::Open());
  Settle(2);
  EXPECT_GT(scene.DistinctColours(), 20u);
  scene.Save("pause_menu");
}

TEST_F(OverlayShots, FirstPlayGuidance) {
  ViewManager::OpenView(ViewType::NewPlayerLeadingPanel);
  Settle(30);
  auto* panel = dynamic_cast<NewPlayerLeadingPanel*>(ViewManager::GetView(ViewType::NewPlayerLeadingPanel));
  ASSERT_NE(panel, nullptr);
  ExpectDrawn(panel->t1.Get());
  scene.Save("guidance_tap");
  panel->OnClickButton();
  Settle(2);
  ExpectDrawn(panel->t2.Get());
  scene.Save("guidance_hold");
}

// Over the prepare overlay of the first song, the first-play panel leaves nothing of the overlay's
// start button's label showing between its page and its button: hiding the label and the cost
// changes no pixel of the frame (the dimmed play field and the button's frame may show around it).
TEST_F(OverlayShots, FirstPlayPanelHidesTheStartButtonBeneathIt) {
  Enter(101);
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::NewPlayerLeadingPanel));
  PianoPrepareView* p = PianoPrepareView::Instance;
  ASSERT_NE(p, nullptr);
  engine::Transform* start = p->startBtn->transform();
  std::vector<engine::Graphic*> parts;
  for (const char* name : {"StartText", "StartText (1)", "CostHeart"})
    if (engine::Transform* t = start->Find(name)) parts.push_back(t->gameObject()->GetComponent<engine::Graphic>());
  ASSERT_EQ(parts.size(), 3u);
  // The same frame twice with the particles stopped, then with the start button's parts invisible.
  if (p->startBtnParticles) p->startBtnParticles->SetActive(false);
  Settle(2);
  std::vector<uint8_t> with = scene.Frame();
  for (engine::Graphic* g : parts) g->set_color({g->color().r, g->color().g, g->color().b, 0});
  scene.eng.StepFrames(1, 0.0);  // the same moment again: only the hidden parts differ
  std::vector<uint8_t> without = scene.Frame();
  ASSERT_EQ(with.size(), without.size());
  int changed = 0;
  for (size_t i = 0; i < with.size(); i += 4)
    if (with[i] != without[i] || with[i + 1] != without[i + 1] || with[i + 2] != without[i + 2]) ++changed;
  EXPECT_EQ(changed, 0) << "pixels of the start button seen through the first-play panel";
  scene.Save("guidance_over_prepare");
}

}  // namespace
