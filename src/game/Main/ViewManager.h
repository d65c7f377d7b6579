#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "Event/IArg.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
class Canvas;
class Image;
class GameObject;
}  // namespace engine
class UIView;

// Opens, stacks and hides views by their template path, at most one live instance per path. The open
// views are kept back to front by canvas sorting order; one shared back layer ("ViewBack" under the
// main canvas) lies under the front-most view that asks for it. All static, main thread.
class ViewManager {
 public:
  static void Init();
  // The back layer under `canvas` (made by Init when the scene has none): a full-screen object with
  // its own canvas, a transparent image and a button, inactive.
  static engine::GameObject* CreateViewBack(engine::Transform* canvas);
  // Opens a view by path (or one of the two combined openings of ViewType); `args` reach its OnShow.
  // `managerEvent` blocks all input for 0.15 s.
  static void OpenView(const std::string& viewName, ArgPtr args = nullptr, bool managerEvent = true);
  static void HideView(const std::string& viewName, bool destroyView = false, bool enableActive = false);
  // Hides every open view, front to back, without events.
  static void HideAllView(bool destroyView = false);
  // The live instance of a path; null when never opened or destroyed.
  static UIView* GetView(const std::string& viewName);
  // The front view's path; empty when no view is open.
  static std::string GetFrontView();
  // True when the path, or the path of a ViewType field of that name, is open.
  static bool IsOpenView(const std::string& view);
  static bool IsMainViewFront();
  static void RefreshView(const std::string& viewName);
  static int OpenViewCount();
  static void ResetBackView();
  static void SetViewBackSorting(int sorting, bool grayBack, bool open);
  static void SetBackCanPass(bool stop);
  // Cancels the pending return of input; input stays blocked until the caller gives it back.
  static void KillEventTweener();
  // Ends a pending opening block now: input comes back at once. Nothing when none is pending.
  static void EndInputBlock();
  static void OnClickViewBack();
  // The idle tick (once a second): shows an interstitial after constant "109" seconds on the home screen.
  static void SecondUpdate();

  // Inspection.
  static const std::vector<std::string>& openList();
  static int backSorting();
  static float countTime();
  static bool StartCount();
  static engine::Canvas* backCanvas();
  static engine::Image* backImage();

 private:
  struct State {
    bool inited = false;
    std::unordered_map<std::string, engine::Ref<UIView>> viewDic;
    std::vector<std::string> openList;
    engine::Ref<engine::Canvas> backCanvas;
    engine::Ref<engine::Image> backImage;
    int backSorting = 0;
    std::unordered_map<std::string, std::string> name_view_dic;
    float countTime = 0;
    bool StartCount = false;
    engine::Tween tweenerEvent;
  };
  static State& S();
  static UIView* Live(const std::string& path);
  static int OrderOf(UIView* view);
  static void OpenOne(const std::string& path, ArgPtr args, bool managerEvent);
  static void BlockInput();
  static void AmendSorting(UIView* view);
};
