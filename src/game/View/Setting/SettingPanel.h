#pragma once
#include <string>

#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}
class UIList;

// A sub-panel of the settings view that fades in over it: open fades its canvas group to 1 in 0.1 s
// and lets it catch input; close fades it out and lets input pass. Its return button "Bg/returnbtn"
// and a tap on the panel itself close it.
class SettingPanel : public engine::Component {
 public:
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Tween tw;
  UIList* uiList = nullptr;
  std::string itemTemplate;  // the list's item template

  void Open();
  void Close();
  // Binds the return button and the panel's own button to closing (once).
  void BindClose();

 protected:
  void Awake() override;
  bool closeBound_ = false;
};

// The language, privacy-policy and terms panels: the same panel, the first with a list of languages.
class Language : public SettingPanel {
 public:
  void OpenList();
  void ChangeUpdate(ArgPtr arg);

 protected:
  void Awake() override;
};
