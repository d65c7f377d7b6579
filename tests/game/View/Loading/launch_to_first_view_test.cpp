#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "View/Loading/LoadingView.h"
#include "View/Loading/NetCheckView.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/ui/image.h"
#include "support/temp_data_dir.h"

namespace {

// The real start scene and launch: the loading view shows, waits for the launch, fills its bar and
// hands over to the first view, then fades out and goes.
TEST(LaunchToFirstView, TheLoadingViewCarriesTheLaunchToTheFirstView) {
  engine::Engine eng;
  TempDataDir data;
  engine::Device::SetInternetReachability(2);
  std::vector<std::string> opened;
  auto* watcher = engine::GameObject::Create("watcher");
  EventManager::AddListener(
      "open_view", [&](ArgPtr a) { opened.push_back(ArgAs<StringArg>(a)->value); }, watcher);
  StartScene::Build();
  ASSERT_NE(AppManager::inst, nullptr);
  AppManager::inst->songRecordsReady = [] { return true; };
  engine::Ref<engine::GameObject> loading = AppManager::inst->LoadingView;
  ASSERT_TRUE(loading);
  ASSERT_NE(loading->GetComponent<LoadingView>(), nullptr);
  ASSERT_TRUE(AppManager::inst->NetCheckView);
  int successFrame = -1;
  for (int f = 0; f < 400 && successFrame < 0; ++f) {
    eng.Step(1 / 60.0);
    if (AppManager::inst->loadingsuccess) successFrame = f;
  }
  ASSERT_GE(successFrame, 0);
  EXPECT_TRUE(loading);  // the bar still fills (and the logo finishes) after "loading_success"
  EXPECT_FALSE(AppManager::inst->NetCheckView->activeSelf());
  eng.StepFrames(180, 1 / 60.0);
  EXPECT_FALSE(loading);  // faded out and destroyed
  EXPECT_NE(ViewManager::backCanvas(), nullptr);
  // The first view of a fresh player: the play with its prepare overlay (views of their own Parts;
  // each opening is reported when its template is not in the build).
  bool play = std::find(opened.begin(), opened.end(), "Prefab/PianoGameView") != opened.end() ||
              engine::Log::Contains("Prefab/PianoGameView");
  EXPECT_TRUE(play);
}

}  // namespace
