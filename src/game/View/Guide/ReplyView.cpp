/*
 * Labels up to three buttons from the argument and passes the tapped index to a callback set from
 * outside. A callback serves for one use: a tap takes it in OnClickSelect, while a close without a
 * tap drops it in OnHide and runs closedAction instead. Both paths empty the members before
 * calling out, so one showing ends in one of the two calls, not both.
 */
#include "View/Guide/ReplyView.h"

#include <string>

#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

ReplyView* ReplyView::inst = nullptr;

void ReplyView::OnInit() {
  UIView::OnInit();
  inst = this;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "select" + std::to_string(i);
    if (engine::Transform* b = transform()->Find(name)) {
      if (auto* button = b->gameObject()->GetComponent<UIButton>())
        button->AddClick(std::function<void(int)>([this](int index) { OnClickSelect(index); }), i);
    }
    if (engine::Transform* t = transform()->Find(name + "/Text"))
      texts[static_cast<size_t>(i)] = t->gameObject()->GetComponent<engine::Text>();
  }
}

void ReplyView::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void ReplyView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  auto* s = ArgAs<StringArg>(arg);
  // "a;1/b;2" labels select0 with word a and select1 with word b; select2 is hidden below.
  auto parts = NumParse::Split(s ? s->value : std::string(), '/', false);
  for (size_t i = 0; i < parts.size() && i < texts.size(); ++i) {
    auto fields = NumParse::Split(parts[i], ';', false);
    if (texts[i] && !fields.empty()) texts[i]->set_text(WordConfig::GetValue(fields[0]));
  }
  // A button without a reply would lead nowhere: only the argument's replies are offered.
  for (size_t i = 0; i < texts.size(); ++i)
    if (engine::Transform* b = transform()->Find("select" + std::to_string(i)))
      b->gameObject()->SetActive(i < parts.size());
}

void ReplyView::OnHide() {
  UIView::OnHide();
  if (!selectAction) return;
  // Closed before a choice: the step that waits for it cannot go on.
  selectAction = nullptr;
  // A moved-from std::function may still hold something, so the member is emptied by hand.
  if (auto closed = std::move(closedAction)) {
    closedAction = nullptr;
    closed();
  }
}

void ReplyView::OnClickSelect(int index) {
  // Both members are emptied before HideView, because OnHide takes a selectAction still set for a
  // close without a choice. The action runs last, so it may set the next one.
  auto action = std::move(selectAction);
  selectAction = nullptr;
  closedAction = nullptr;
  ViewManager::HideView(kPath, false, false);
  if (action) action(index);
}
