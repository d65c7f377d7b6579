/*
 * Shows one language and switches to it on a tap. SetData loads the config row for its index and
 * binds the tap; OnChangeLanguage stores the language, refreshes the settings view and opens an
 * alert. The tick comes from comparing the stored language with this row's name, so OnChange can
 * run again whenever the language changes.
 */
#include "View/Setting/LanguageUIItem.h"

#include <memory>

#include "Base/AppManager.h"
#include "Config/LanguageConfig.h"
#include "Config/WordConfig.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void LanguageUIItem::OnInit() {
  if (auto* t = transform()->Find("Text")) text = t->gameObject()->GetComponent<engine::Text>();
  img = gameObject()->GetComponent<engine::Image>();
  if (auto* t = transform()->Find("tick")) tick = t->gameObject();
  btn = gameObject()->GetComponent<UIButton>();
}

void LanguageUIItem::SetData(int i) {
  // Covers a call that arrives before OnInit has found the children.
  if (!text) OnInit();
  index = i;
  const LanguageConfig* row = LanguageConfig::GetConfig(i);
  // A missing row leaves the name empty, which hides the tick and makes a tap do nothing.
  enumName_ = row ? row->EnumName : std::string();
  if (text) text->set_text(row ? row->LanguageName : std::string());
  if (btn) btn->AddClick([this] { OnChangeLanguage(); });
  OnChange();
}

void LanguageUIItem::OnChange() {
  if (tick) tick->SetActive(!enumName_.empty() && AppManager::Language() == enumName_);
}

void LanguageUIItem::OnChangeLanguage() {
  if (enumName_.empty()) return;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::点击音效, 1);
  AppManager::set_Language(enumName_);
  ViewManager::RefreshView(ViewType::SettingView);
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("Tips_LanguageChanged")));
}
