// The forced clicks of the running program, tapped as a quick player taps them: the control the guide
// circles takes the tap given on the frame right after the circle shows, while every other control
// stays out of reach. The chain of the first tasks runs on the home screen of a player who has won
// the first three songs: it points at the task bar, a task's purchase button in the list that the tap
// opens, and the clothing choice and its confirmation that the purchase opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Main/Currency.h"
#include "Main/ViewType.h"
#include "View/Guide/GuideView.h"
#include "View/Main/HomeScreen.h"
#include "View/Main/MainView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_program.h"

namespace {

using guideprog::Program;
using guideprog::ProgramFolder;

const engine::DateTime kToday(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
constexpr int kTaskChain = 10100;
// The forced click at which a stray tap is given first, on the home screen's play button.
constexpr int kStrayRow = 10106;

bool PlayerBeforeTheFirstTasks(ProgramFolder& folder) {
  if (!guideprog::WinSongsUnguided(folder, kToday, {102, 103})) return false;
  return folder.Edit(kToday, [] {
    engine::SecurePrefs::SetString("completeGuideData", "10400,10500,16200,");
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
    Currency::Init();
    Currency::AddAmount(CurrencyID::MusicCoin, 20);
  });
}

int Row() { return GuideManager::inst && GuideManager::inst->Guiding ? GuideManager::inst->currentID : 0; }

// The control a forced-click row points at: its button, or the overlay's full-screen button.
engine::Transform* Pointed(const GuideConfig& row) {
  auto pieces = NumParse::Split(row.eventArg, ';', true);
  if (pieces.size() < 2) return nullptr;
  if (pieces[1] != "--") return Program::UnderCanvas(pieces[1]);
  return GuideView::Inst && GuideView::Inst->btn_force_click_ui ? GuideView::Inst->btn_force_click_ui->transform()
                                                                : nullptr;
}

// The overlay's circle is drawn on `target` (within its rectangle: the task bar's circle sits on its
// middle, right of its pivot).
bool CircleOn(engine::Transform* target) {
  GuideView* g = GuideView::Inst;
  if (!target || !g || !Program::Open(GuideView::kPath) || !g->gameObject()->activeInHierarchy() ||
      !g->t_riggui_circle || !g->t_riggui_circle->gameObject()->activeInHierarchy())
    return false;
  engine::RectTransform* r = target->gameObject()->rectTransform();
  if (!r) return false;
  engine::Vector3 c[4];
  r->GetWorldCorners(c);
  engine::Vector3 p = g->t_riggui_circle->position();
  return p.x >= c[0].x - 1 && p.x <= c[2].x + 1 && p.y >= c[0].y - 1 && p.y <= c[2].y + 1;
}

}  // namespace

TEST(PlayEndToEndGuideTaps, TheCircledControlTakesATapOnTheFrameTheCircleShowsAndNoOtherControlDoes) {
  ProgramFolder folder;
  ASSERT_TRUE(PlayerBeforeTheFirstTasks(folder));
  Program p(folder.Options(), kToday);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(p.Launched());
  ASSERT_TRUE(p.Until([] { return Program::Open(PianoPrepareView::kPath); }, 60 * 5));
  HomeScreen::Open();
  ASSERT_TRUE(p.Until([] { return GuideManager::inst && GuideManager::inst->curGuideHeadID == kTaskChain; }, 60 * 5));

  std::vector<int> tapped;
  for (int frame = 0; frame < 60 * 60 && !GuideManager::IsGuideComplete(kTaskChain); ++frame) {
    const int id = Row();
    const GuideConfig* row = id ? GuideConfig::GetConfig(id) : nullptr;
    if (!row || row->eventType != "force_click_button") {
      p.FollowGuide();  // dialogues read on
      p.Frame();
      continue;
    }
    engine::Transform* target = Pointed(*row);
    if (!CircleOn(target)) {
      p.Frame();
      continue;
    }
    // The circle is there: the player taps at once.
    if (id == kStrayRow) {
      engine::Transform* play =
          MainView::Instance ? MainView::Instance->transform()->Find("play/play_background") : nullptr;
      ASSERT_NE(play, nullptr);
      const std::vector<std::string> before = ViewManager::openList();
      p.TapAt(play);
      EXPECT_EQ(Row(), id) << "a control the guide does not point at took a tap";
      EXPECT_EQ(ViewManager::openList(), before);
      EXPECT_FALSE(Program::Open(PianoPrepareView::kPath));
    }
    tapped.push_back(id);
    p.TapAt(target);
    ASSERT_NE(Row(), id) << "row " << id << ": the tap on the circled control was lost";
  }
  ASSERT_TRUE(GuideManager::IsGuideComplete(kTaskChain)) << "rows tapped: " << ::testing::PrintToString(tapped);
  EXPECT_EQ(tapped, (std::vector<int>{10102, 10103, 10104, 10105, 10106, 10107, 10108, 10109}));
  EXPECT_FALSE(engine::Log::Contains("stopped at row"));
}
