#pragma once
#include <vector>

#include "Main/UIView.h"
#include "View/MainTask/IMainTaskView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class MainTaskItem;
class MainTaskNextItem;
class UIList;
class ViewCoinFlyEffect;

// The task list: the open tasks of the current chapter, paid with music coins, the music coin
// balance, the chapter's progress bar with a handle at the end of each big batch and a bubble for
// each, and, once the chapter has no open task, the row that moves on to the next chapter.
class MainTaskView : public UIView, public IMainTaskView {
 public:
  static constexpr const char* kPath = "Prefab/View/MainTask/MainTaskView";
  static constexpr const char* kItemPath = "Prefab/View/MainTask/MainTaskItem";
  static constexpr const char* kHandlePath = "Prefab/View/MainTask/handle";
  static constexpr const char* kBubblePath = "Prefab/View/Room/TypeBubbleMainTask";
  static MainTaskView* inst;

  UIList* uiList = nullptr;
  engine::Text* musicCoinNum = nullptr;
  engine::Image* progressSlider = nullptr;
  MainTaskNextItem* nextItem = nullptr;
  ViewCoinFlyEffect* coinFly = nullptr;
  engine::Transform* coinImage = nullptr;  // "coin/Image": where the paid coins start
  std::vector<engine::GameObject*> handles;
  std::vector<engine::GameObject*> bubbles;
  bool paying = false;  // a payment's coins are in flight: further taps wait

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;
  void OnClickBack() override;
  void ChangeMusicCoin(ArgPtr arg);
  void OpenNextItem() override;

  // x of each big batch's handle and bubble on a bar of `width` (the bar's last handle included).
  static void BarLayout(float width, std::vector<float>* handleX, std::vector<float>* bubbleX,
                        std::vector<float>* shares);

 protected:
  void OnDestroy() override;

 private:
  void ReturnBarObjects();
};
