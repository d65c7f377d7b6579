#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Config/ClothingConfig.h"
#include "Config/MainTaskConfig.h"
#include "Main/UIView.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Canvas;
class AudioSource;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class UIButton;
class ViewCoinFlyEffect;

// The win progress popup over a won song's settlement: a bar of three steps and a room slider that
// fills by a third at each showing; it then shrinks into a badge at the side (first and second
// step) or flies into the settlement's return button (third and later). It also holds the staged
// outfit choice of the first chapter's character (three dressed copies under sweeping spotlights),
// which ends in the same progress stage.
class WinClothView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/WinCloth/WinClothView";
  static constexpr const char* RolePath = "101/role101";
  static constexpr const char* kCountKey = "save_win_cloth_count";
  static WinClothView* Inst;

  // ---- progress stage ----
  int progress = 0;
  MainTaskConfig mainTaskConfig;
  int indexConfig = 0;
  float BackAudioVolumn = 1;
  engine::CanvasGroup* roleGroup = nullptr;
  engine::CanvasGroup* taskGroup = nullptr;
  engine::CanvasGroup* listGroup = nullptr;
  engine::CanvasGroup* progressGroup = nullptr;
  engine::RectTransform* obj_parent_progress_rt = nullptr;
  engine::Image* bgImage = nullptr;
  engine::Image* img_room_bottom = nullptr;
  engine::Image* img_room_slider = nullptr;
  engine::Text* txt_desc = nullptr;
  std::array<engine::Image*, 3> img_progress{};
  std::array<engine::Image*, 3> img_progress_finish{};
  ViewCoinFlyEffect* viewCoinFlyEffect = nullptr;

  // ---- outfit choice ----
  std::vector<engine::Ref<engine::GameObject>> roles;
  std::vector<engine::Ref<engine::Canvas>> role_canvass;
  ClothingConfig config;
  int indexSelect = 0;
  std::array<int, 3> order{0, 2, 1};
  int orderIdx = 0;
  float offsetL = 0, offsetR = 0;
  std::array<float, 3> offsetLs{-67, -87.5f, -97};
  std::array<float, 3> offsetRs{-75, -60, -43};
  float time_anim = 0.4f;
  bool canAnim = false;
  bool loopEnd = true;
  bool HideArrow = false;
  std::array<UIButton*, 3> icons{};
  std::array<engine::GameObject*, 3> selects{};
  std::array<engine::GameObject*, 3> arrows{};
  engine::Sequence seqClickSkin, iconOldSelect, iconSelect;
  engine::RectTransform* curtainFront = nullptr;
  engine::RectTransform* curtainBack = nullptr;
  engine::RectTransform* curtainL = nullptr;
  engine::RectTransform* curtainR = nullptr;
  engine::RectTransform* lightGroup = nullptr;
  engine::RectTransform* lightL = nullptr;
  engine::RectTransform* lightR = nullptr;
  engine::Image* lightLInner = nullptr;
  engine::Image* lightRInner = nullptr;
  engine::RectTransform* lightSkeleton = nullptr;
  engine::Graphic* animal = nullptr;
  engine::Image* mask = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* listTitle = nullptr;
  UIButton* btnOK = nullptr;
  engine::RectTransform* roleArea = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;
  void OnThirdStage();
  void OnClosePage();
  void ResetObj(bool close);
  void SaveCompleteData();

  void OnFirstStage();
  void TaskHideLast();
  void StartAnim();
  void xunhuan();
  void OnClickSkinByLight(int oldIndex, int index);
  void OnSecondStage();
  void OnClickSkin(int index, bool begin);
  void OnBtnOK();
  void OnClickOkLast();
  void LightUpdate();
  void LookAt(engine::RectTransform* light, float offset);
  void InitLayout() {}
  void TaskHideBefore() {}
  // The rotation of a spotlight for a screen offset (dx, dy) to character 0 and an aiming offset.
  static float SpotRotation(float dx, float dy, float offset);

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  static engine::AudioSource* Music();
  void Block(bool blocked);
  void SetGuideCanvas(bool on);
  void Light(int lit);
  void DressRole(engine::GameObject* role, int variant);
  engine::SkeletonGraphic* RoleSkeleton(int i) const;
  void SweepStep();
  void LowerIcon(int index);
  void RaiseIcon(int index);
  void ChosenHappy(std::function<void()> then);
  void OnViewHidden(const std::string& path);
  bool closing_ = false;         // the fade-out after a hide runs
  bool badge_ = false;           // collapsed into the badge beside the settlement
  bool settlementLeft_ = false;  // the settlement it shows over has been hidden
};
