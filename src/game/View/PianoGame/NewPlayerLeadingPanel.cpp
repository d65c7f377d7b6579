/*
 * Shows the first-play guidance and turns its page. OnInit finds the nodes by path and wires the
 * button, OnShow resets the panel to the first page and fills both descriptions, and OnClickButton
 * either turns the page or hides the panel. No page number is kept: whether Tap is active tells
 * which page is showing.
 */
#include "View/PianoGame/NewPlayerLeadingPanel.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Config/WordConfig.h"
#include "Extend/RigExtensions.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KVItems.h"
#include "Tool/UIButton.h"
#include "Tool/WordLanguage.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/text.h"

using Kovrin::SdkValue;

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every step and the
// loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

void Report(const char* page) {
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("新手教学")),
                          SdkValue(std::string("view_state")), SdkValue(std::string(page))});
}

// The page button's caption follows the page.
void SetCaption(UIButton* button, const char* key) {
  engine::Transform* t = button ? button->transform()->Find("Text") : nullptr;
  if (!t) return;
  // A caption with a WordLanguage gets the new key and is looked up again; a plain Text shows the
  // key itself.
  if (auto* word = t->gameObject()->GetComponent<WordLanguage>(); word && word->text) {
    word->id = key;
    word->ResetWord();
  } else if (auto* label = t->gameObject()->GetComponent<engine::Text>()) {
    label->set_text(key);
  }
}

template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

std::string NewPlayerLeadingPanel::Highlight(const std::string& word) {
  std::string out = word;
  ReplaceAll(out, "【", "<color=#0FB7E7>");
  ReplaceAll(out, "】", "</color>");
  return out;
}

void NewPlayerLeadingPanel::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  btn = Part<UIButton>(root, "Button");
  if (engine::Transform* t = root->Find("Tap")) Tap = t->gameObject();
  t1 = Part<engine::Text>(root, "Tap/Description1/p1");
  t2 = Part<engine::Text>(root, "Press/Description2/p1");
  skeleton = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  engine::Ref<NewPlayerLeadingPanel> self(this);
  if (btn)
    btn->AddClick([self] {
      if (self) self->OnClickButton();
    });
  if (skeleton) RigExtensions::SetSlotAttachMent(skeleton.Get(), kClearedSlot, "");
}

void NewPlayerLeadingPanel::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  if (Tap) Tap->SetActive(true);
  SetCaption(btn.Get(), "Guide_Next");
  Report("图1");
  if (t1) t1->set_text(Highlight(WordConfig::GetValue("GuidedInstruction1_cont")));
  if (t2) t2->set_text(Highlight(WordConfig::GetValue("GuidedInstruction2_cont")));
}

void NewPlayerLeadingPanel::OnClickButton() {
  // The first click hides Tap, which uncovers Press; the second finds Tap inactive and closes the
  // panel.
  if (Tap && Tap->activeSelf()) {
    Tap->SetActive(false);
    SetCaption(btn.Get(), "Guide_Done");
    Report("图2");
    return;
  }
  ViewManager::HideView(kPath, true);
}

void NewPlayerFinger::OnInit() {
  UIView::OnInit();
  // The circle is found by position, so it must stay the first child.
  if (transform()->childCount() > 0) circleRt = transform()->GetChild(0)->gameObject()->rectTransform();
}
