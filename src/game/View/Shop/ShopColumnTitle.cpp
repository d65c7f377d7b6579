/*
 * Shows a translated section title and fits the two lines beside it to the text. Init finds the
 * children before anything uses them, stores the key, then refreshes and listens for language
 * changes. Each refresh rewrites the text at once and resizes the lines two frames later.
 */
#include "View/Shop/ShopColumnTitle.h"

#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void ShopColumnTitle::OnFindChild() {
  my_Rt = rectTransform();
  auto find = [this](const char* path) -> engine::RectTransform* {
    engine::Transform* t = transform()->Find(path);
    return t ? t->gameObject()->rectTransform() : nullptr;
  };
  rect_lineL = find("lineL");
  rect_lineR = find("lineR");
  rect_Text = find("Text");
  titleText = rect_Text ? rect_Text->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (engine::Transform* t = transform()->Find("img_time")) img_time = t->gameObject();
  if (engine::Transform* t = transform()->Find("img_time/Text"))
    timeText = t->gameObject()->GetComponent<engine::Text>();
}

void ShopColumnTitle::Init(const std::string& title) {
  OnFindChild();
  title_key = title;
  if (img_time) img_time->SetActive(false);
  OnRefresh();
  EventManager::AddListener(
      EventName::ChangeLanguage, [this](ArgPtr) { OnRefresh(); }, gameObject());
}

void ShopColumnTitle::OnRefresh() {
  if (titleText) titleText->set_text(WordConfig::GetValue(title_key));
  engine::Ref<engine::GameObject> self(gameObject());
  CoroutineManager::DelayFrameInvoke(
      [this, self] {
        // The title may be destroyed during the delay, so the Ref is tested before any member is
        // read.
        if (!self || !my_Rt || !titleText) return;
        // Half the free width less a gap of 20: a row of 600 with a text of 200 gives lines of
        // 180.
        float w = (my_Rt->rect().width - titleText->preferredWidth()) * 0.5f - 20;
        for (engine::RectTransform* line : {rect_lineL, rect_lineR})
          if (line) line->set_sizeDelta({w, line->sizeDelta().y});
      },
      2);
}

void ShopColumnTitle::OnEnable() {
  // Init does its own refresh, so the first enable only sets the flag; later ones rewrite the
  // title.
  if (!openCount) {
    openCount = true;
    return;
  }
  OnRefresh();
}
