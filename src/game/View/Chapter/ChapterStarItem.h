/*
 * Declares the row of the chapter-star list, which keeps its own copy of the table row and
 * pointers to parts of its object tree, and takes its state from the star total and the saved
 * claimed flag.
 */
#pragma once
#include <array>

#include "Config/ChapterStarConfig.h"
#include "Main/Award.h"
#include "UIList/UIComponent.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIButton;

enum class ChapterStarItemState { NotClaimed = 0, Claimed = 1, NotComplete = 2 };

// One milestone row of the chapter-star list: the stars it needs, its awards and its state.
class ChapterStarItem : public UIComponent {
 public:
  static constexpr const char* kPath = "Prefab/View/Chapter/ChapterStarItem";

  int ID = 0;
  int maxStarCount = 0;
  ChapterStarConfig config;
  // The starting value must match the look built by the template, since UpdateState does nothing
  // when the state is unchanged.
  ChapterStarItemState State = ChapterStarItemState::NotComplete;
  engine::Image* backgoundImage = nullptr;
  engine::Image* maskImage = nullptr;
  engine::Text* progressText = nullptr;
  std::array<engine::Image*, 3> AwardImgs{};
  std::array<engine::Text*, 3> AwardTexts{};
  engine::Image* point = nullptr;
  engine::Image* lightbg = nullptr;
  // Slots without an award keep type 0 and are left out of the reward list.
  std::array<Award, 3> awards{};
  engine::Tween tw;
  UIButton* btn = nullptr;
  engine::Sequence sq;

  void OnInit() override;
  void SetData(int index) override;
  void RefreshProgress(int count);
  void UpdateState(ChapterStarItemState next);
  void OnClickAward();

 protected:
  void OnDestroy() override;

 private:
  void PressFeedback(bool on);
};
