// Every forced click of the shipped tutorial table finds its root and its button inside the view that
// is open at its step, in the running program: each view is reached as a player reaches it (the
// settlement of a won song, the home screen, the task list, the clothing choice, the sign-in, the
// reward and shortfall popups, the chapter stars) and the paths are looked up under the main canvas as the forced click
// does. The controls the tutorial's own code looks for at fixed paths are checked the same way. Each
// failure names its row.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Main/Award.h"
#include "Main/AwardType.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideView.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Main/HomeScreen.h"
#include "View/MainTask/MainTaskView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/View/Main/home_road_program.h"

using PlayEndToEndGuideTargets = hometest::HomeProgramTest;

namespace {

struct Target {
  std::string who;  // the row, or the code that looks for the path
  std::string root, button;
};

engine::Transform* UnderCanvas(const std::string& path) {
  engine::RectTransform* canvas = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
  return canvas ? canvas->Find(path) : nullptr;
}

std::string ViewOf(const std::string& path) { return path.substr(0, path.find('/')); }

std::string TemplateOf(const std::string& viewName) {
  for (const auto& [name, path] : ViewType::Fields())
    if (name == viewName) return path;
  return {};
}

// Empty when root and button resolve in the open view, else what is wrong.
std::string Check(const Target& t) {
  std::string view = TemplateOf(ViewOf(t.root));
  if (view.empty()) return "no view is named " + ViewOf(t.root);
  if (!ViewManager::IsOpenView(view.c_str())) return view + " is not open";
  if (!UnderCanvas(t.root)) return "no root " + t.root;
  if (t.button == "--") return {};
  engine::Transform* button = UnderCanvas(t.button);
  if (!button) return "no button " + t.button;
  if (!button->gameObject()->GetComponent<UIButton>()) return t.button + " is not a button";
  return {};
}

}  // namespace

TEST_F(PlayEndToEndGuideTargets, EveryForcedClickFindsItsRootAndButtonInTheViewOpenAtItsStep) {
  std::map<std::string, std::vector<Target>> byView;  // view name -> its targets
  for (const GuideConfig& row : GuideConfig::GetAllConfigs()) {
    if (row.eventType != "force_click_button") continue;
    std::vector<std::string> args = NumParse::Split(row.eventArg, ';', true);
    ASSERT_GE(args.size(), 5u) << "row " << row.id << ": " << row.eventArg;
    byView[ViewOf(args[0])].push_back({"row " + std::to_string(row.id), args[0], args[1]});
  }
  // The paths the tutorial's code names itself.
  for (const Target& t : std::vector<Target>{
           {"the song list at step 10301", "MainView/play", "MainView/play/play_background"},
           {"the listener of step 10301", "NavigationView/rect_play", "NavigationView/rect_play/btn_quick_level_bg"},
           {"the settlement's buttons at step 10401", "SettlementView/BottomBtn", "SettlementView/BottomBtn/nextlevel"},
           {"the guide overlay's task bar", "MainView/rect_task", "MainView/rect_task/btn_task_par"},
       })
    byView[ViewOf(t.root)].push_back(t);

  ASSERT_NO_FATAL_FAILURE(StartProgram(true, {{"useGuide", false}}));  // the paths only: no chain runs
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Each view as a player reaches it, in the order of the first chapter.
  std::vector<std::pair<std::string, std::function<void()>>> openers{
      {"SettlementView",
       [this] {
         ASSERT_NO_FATAL_FAILURE(WinLevel(101, true));
         auto* s = dynamic_cast<SettlementView*>(ViewManager::GetView(ViewType::SettlementView));
         ASSERT_TRUE(s && Until([s] { return s->canclick; }, 60 * 10));
       }},
      {"GetRewardView",
       [this] {
         ViewManager::OpenView(ViewType::GetRewardView,
                               std::make_shared<AwardArrayArg>("关卡", std::vector<Award>{{101, 1001, 5, 0}}));
         Frames(30);
       }},
      {"MainView",
       [this] {
         HomeScreen::Open();
         Frames(30);
       }},
      {"NavigationView", [this] { Frames(1); }},
      {"MainTaskView",
       [this] {
         ViewManager::OpenView(MainTaskView::kPath);
         Frames(30);
       }},
      {"SkinSelectView",
       [this] {
         // The choice of the first clothing task, as paying it opens it.
         ViewManager::OpenView(ViewType::SkinSelectView,
                               std::make_shared<IntArrayArg>(std::vector<int>{101001, 2, 1, 101001}));
         Frames(30);
       }},
      {"DailyBonusView",
       [this] {
         ViewManager::OpenView(ViewType::DailyBonusView);
         Frames(30);
       }},
      {"CoinBalanceView",
       [this] {
         ViewManager::OpenView(ViewType::CoinBalanceView,
                               std::make_shared<BalanceViewArg>(CurrencyID::MusicCoin, "Not enough", ""));
         Frames(30);
       }},
      {"ChapterStarView",
       [this] {
         ViewManager::OpenView(ViewType::ChapterStarView);
         Frames(30);
       }},
  };
  for (auto& [view, open] : openers) {
    ASSERT_NO_FATAL_FAILURE(open()) << view;
    for (const Target& t : byView[view]) EXPECT_EQ(Check(t), "") << t.who << " (" << t.root << ";" << t.button << ")";
    byView.erase(view);
  }
  for (const auto& [view, targets] : byView)
    for (const Target& t : targets) ADD_FAILURE() << t.who << ": no step of the first chapter opens " << view;
}

// The guide overlay's circle on the task bar "btn_task_par" lands on its middle: the overlay moves it
// right by half the bar's width from the bar's pivot, which sits on its left edge.
TEST_F(PlayEndToEndGuideTargets, TheGuideCircleLandsOnTheMiddleOfTheTaskBar) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true, {{"useGuide", false}}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  HomeScreen::Open();
  Frames(30);
  const std::string bar = "MainView/rect_task/btn_task_par";
  ViewManager::OpenView(ViewType::GuideView, std::make_shared<StringArrayArg>(
                                                 std::vector<std::string>{"MainView/rect_task", bar, "BL", "--"}));
  Frames(3);
  ASSERT_TRUE(GuideView::Inst && GuideView::Inst->t_riggui_circle);
  engine::Transform* t = UnderCanvas(bar);
  ASSERT_NE(t, nullptr);
  engine::Vector3 corners[4];
  ASSERT_NE(t->gameObject()->rectTransform(), nullptr);
  t->gameObject()->rectTransform()->GetWorldCorners(corners);
  engine::Vector3 circle = GuideView::Inst->t_riggui_circle->position();
  EXPECT_NEAR(circle.x, (corners[0].x + corners[2].x) * 0.5f, 1.0f);
  EXPECT_NEAR(circle.y, (corners[0].y + corners[2].y) * 0.5f, 1.0f);
}

// The home overlay's play button starts the newest song, as the bar's quick play does.
TEST_F(PlayEndToEndGuideTargets, TheHomeOverlaysPlayButtonStartsTheNewestSong) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true, {{"useGuide", false}}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(WinLevel(101, true));
  HomeScreen::Open();
  Frames(30);
  ASSERT_TRUE(Open(ViewType::MainView));
  ASSERT_NO_FATAL_FAILURE(TapIn(ViewType::MainView, "play/play_background"));
  ASSERT_TRUE(Until([] { return Open(PianoGameView::kPath) && Open(PianoPrepareView::kPath); }, 60));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 102);
  EXPECT_FALSE(Open(ViewType::MainView));
}
