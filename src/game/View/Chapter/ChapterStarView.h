#pragma once
#include "Main/UIView.h"

class UIList;

// The chapter-star rewards: one row per milestone, scrolled to the first row that needs attention.
class ChapterStarView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Chapter/ChapterStarView";

  UIList* uiList = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnClickHide();
  void OnHide() override;

 private:
  bool closing_ = false;  // the fade-out after a hide runs
};
