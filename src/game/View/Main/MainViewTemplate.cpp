// Template of the home overlay: one row along the top edge with the avatar, the cash counter and its
// "+", and the energy, street, task, mail and sign-in buttons; the play button under the row; the cash
// coin-fly effect.
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Main/HomeArt.h"
#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;
using namespace ViewKit;

constexpr float kRowY = -62;

// A round button on the top row with its word below it.
GameObject* RowButton(Transform* parent, const std::string& name, const std::string& sprite, const std::string& word,
                      float x) {
  GameObject* go = Node(parent, name, {0, 1}, {x, kRowY}, {76, 76});
  AddImage(go, sprite);
  go->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  Text* label = WordNode(go->transform(), "Text", word, 20, Palette::White, {0.5f, 0}, {0, -14}, {110, 28});
  label->raycastTarget = false;
  Shade(label->gameObject(), {0, 0, 0, 0.6f}, {0, -2});
  return go;
}

GameObject* BuildMainView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = ViewRoot(parent, "MainView", 25);
  Transform* t = root->transform();
  GameObject* top = Node(t, "top_bar", {0.5f, 1}, {0, -64}, {720, 128});
  top->rectTransform()->set_anchorMin({0, 1});
  top->rectTransform()->set_anchorMax({1, 1});
  top->rectTransform()->set_sizeDelta({0, 128});
  AddImage(top, "Atlas/Main/top_bar")->raycastTarget = false;

  GameObject* avatar = Node(t, "role_background", {0, 1}, {56, kRowY}, {88, 88});
  AddImage(avatar, "Atlas/Main/avatar_frame");
  avatar->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  ImageNode(avatar->transform(), "role_head", "", {0.5f, 0.5f}, {0, 0}, {74, 74})->raycastTarget = false;

  GameObject* cash = Node(t, "cash", {0, 1}, {196, kRowY}, {170, 54});
  AddImage(cash, "Atlas/Main/counter")->raycastTarget = false;
  ImageNode(cash->transform(), "icon", "Atlas/Item/1002", {0, 0.5f}, {8, 0}, {58, 58})->raycastTarget = false;
  Text* amount = TextNode(cash->transform(), "Text", "0", 30, Palette::White, {0.5f, 0.5f}, {6, 0}, {104, 48});
  amount->set_fontStyle(FontStyle::Bold);
  GameObject* add = Node(cash->transform(), "add", {1, 0.5f}, {-4, 0}, {46, 46});
  AddImage(add, "Atlas/Main/add");
  add->AddComponent<UIButton>();
  add->AddComponent<UIScale>();

  RowButton(t, "hp_button", "Atlas/Main/energy", "Home_Energy", 340);
  GameObject* street = RowButton(t, "chapter", "Atlas/Main/street", "Home_Street", 420);
  Image* streetDot =
      ImageNode(street->transform(), "chapter_red_point", "Atlas/Main/red_point", {1, 1}, {-8, -8}, {24, 24});
  streetDot->raycastTarget = false;
  streetDot->set_enabled(false);
  // The task button is the tutorial's task bar "btn_task_par": pivot on its left edge, so the guide
  // overlay's circle and arrow, moved right by half its width, land on its middle.
  GameObject* task = Node(t, "rect_task", {0, 1}, {500, kRowY}, {84, 84});
  GameObject* taskBtn = RowButton(task->transform(), "btn_task_par", "Atlas/Main/task", "Home_Task", 0);
  RectTransform* trt = taskBtn->rectTransform();
  trt->set_anchorMin({0.5f, 0.5f});
  trt->set_anchorMax({0.5f, 0.5f});
  trt->set_pivot({0, 0.5f});
  trt->set_anchoredPosition({-trt->sizeDelta().x * 0.5f, 0});
  GameObject* mail = RowButton(t, "mail_button", "Atlas/Main/mail", "Home_Mail", 582);
  // The red point is the button's child at index 2 (after its label and the icon slot).
  Node(mail->transform(), "icon_slot", {0.5f, 0.5f}, {0, 0}, {1, 1});
  Image* dot = ImageNode(mail->transform(), "red_point", "Atlas/Main/red_point", {1, 1}, {-8, -8}, {24, 24});
  dot->raycastTarget = false;
  dot->set_enabled(false);
  RowButton(t, "dailybonus_button", "Atlas/Main/daily", "Home_Daily", 664);

  // Quick play of the newest song, under the row at the right edge; the song list runs the tutorial's
  // message of "play/play_background" when a song is started from it.
  GameObject* play = Node(t, "play", {1, 1}, {-56, -176}, {92, 92});
  GameObject* playBtn = RowButton(play->transform(), "play_background", "Atlas/Main/play", "Nav_Play", 0);
  RectTransform* prt = playBtn->rectTransform();
  prt->set_anchorMin({0.5f, 0.5f});
  prt->set_anchorMax({0.5f, 0.5f});
  prt->set_sizeDelta({92, 92});
  prt->set_anchoredPosition({0, 0});
  playBtn->GetComponent<UIButton>()->AddClick([] {
    if (NavigationView::Inst) NavigationView::Inst->OnClickEnterLevel();
  });

  GameObject* fly = Stretch(GameObject::Create("FlyEffectGroup", t));
  GameObject* effect = Stretch(GameObject::Create("cashFlyEffect", fly->transform()));
  effect->AddComponent<ViewCoinFlyEffect>();

  root->AddComponent<MainView>();
  return root;
}

const TemplateRegistration kMainView(MainView::kPath, &BuildMainView);

}  // namespace
