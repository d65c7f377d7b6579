/*
 * Runs the chapter street: OnInit finds the parts by path and wires the buttons, and a tap on a
 * house leads to OnClickHouse, which fills and opens the chapter card. For the card, Preview
 * supplies the character object and Dress sets its slots from stored progress before it is shown.
 * SelectHouse carries the tapped chapter from the house tap to the card's enter button, so
 * OnClickChapterBtn relies on a house having been tapped first. Chapter ids are the house index
 * plus 101.
 */
#include "View/Chapter/StreetView.h"

#include <random>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/CurveManager.h"
#include "Config/ClothingConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Extend/RigExtensions.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "View/Chapter/AnimTest.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Indexed by house, 0 to 2; OnClickHouse checks its index before reading here.
constexpr engine::Color kChapterColors[3] = {{108 / 255.f, 207 / 255.f, 125 / 255.f, 1},
                                             {238 / 255.f, 121 / 255.f, 43 / 255.f, 1},
                                             {116 / 255.f, 133 / 255.f, 239 / 255.f, 1}};

// Gives null both when the path is absent and when the object lacks the component, so callers test
// one pointer for both cases.
template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::RectTransform* RectAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->rectTransform() : nullptr;
}

// The pick of a preview's reaction when it has no "happy" animation.
struct StreetRandom {
  std::mt19937 rng{std::random_device{}()};
};

// The key starts with the name of the role object, so renaming a template loses its stored flags:
// "role102" with slot "hat" gives "role102_role_body_hat".
std::string BodyFlag(const std::string& roleName, const std::string& slot) { return roleName + "_role_body_" + slot; }

}  // namespace

// The two path forms belong to two different loaders, and Preview makes the same split on 101;
// change both together. Chapter 102 gives "Chapter102/Prefabs/role102.prefab".
std::string StreetView::RoleTemplate(int chapter) {
  if (chapter == 101) return "101/role101";
  return "Chapter" + std::to_string(chapter) + "/Prefabs/role" + std::to_string(chapter) + ".prefab";
}

void StreetView::OnInit() {
  UIView::OnInit();
  engine::Transform* t = transform();
  for (int i = 0; i < 3; ++i) {
    const std::string path = "panel/street/house_" + std::to_string(i);
    houseRect[static_cast<size_t>(i)] = RectAt(t, path);
    // The house index travels with the click, so one handler serves the three houses.
    if (auto* b = Part<UIButton>(t, path)) b->AddClick(std::function<void(int)>([this](int k) { OnClickHouse(k); }), i);
  }
  streetRect = RectAt(t, "panel/street");
  chapterInfo = RectAt(t, "chapterInfo");
  chapterTipClose = Part<TipClose>(t, "chapterInfo");
  chapterInfoBtnText = Part<engine::Text>(t, "chapterInfo/Button/Text");
  chapterInfoChapter = Part<engine::Text>(t, "chapterInfo/Chapter/Text");
  chapterInfoTextBack = Part<engine::Text>(t, "chapterInfo/Chapter/Text_back");
  chapterInfoName = Part<engine::Text>(t, "chapterInfo/Name");
  chapterInfoBack = RectAt(t, "chapterInfo/back");
  roleHead = RectAt(t, "chapterInfo/Head");
  chapterInfoHandle = Part<engine::Image>(t, "chapterInfo/Slider/handle");
  chapterInfoChapterColor = Part<engine::Image>(t, "chapterInfo/Chapter/chapterColor");
  chapterInfoChapterBtn = Part<engine::Image>(t, "chapterInfo/Button");
  Lock = Part<engine::Image>(t, "chapterInfo/Lock");
  // The same image serves as handle and slider: OnClickHouse tints it through one pointer and sets
  // its fill through the other.
  slider = chapterInfoHandle;
  RoomButton = Part<UIButton>(t, "chapterInfo/Button");
  if (RoomButton) RoomButton->AddClick([this] { OnClickChapterBtn(); });
  if (engine::Transform* p = t->Find("chapterStar/star_red_point")) star_red_point = p->gameObject();
  if (auto* b = Part<UIButton>(t, "chapterStar")) b->AddClick([this] { OnClickChapterStar(); });
  if (auto* b = Part<UIButton>(t, "return")) b->AddClick([this] { OnClickReturn(); });
  // The callback runs three frames later, when the view may be gone, so it holds a Ref and tests
  // it instead of capturing this. Until it has run, scaleXs keeps its initial 1 for each house.
  engine::Ref<StreetView> self(this);
  CoroutineManager::DelayFrameInvoke(
      [self] {
        if (!self) return;
        for (size_t i = 0; i < 3; ++i)
          if (self->houseRect[i]) self->scaleXs[i] = self->houseRect[i]->localScale().x;
      },
      3);
}

void StreetView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  SdkHelper::Track("UE", "view_show", "章节");
  if (AudioManager::inst) AudioManager::inst->PlayBackMusicResources("Audio/BackMusic/bgm_chapter", true);
  OnRefresh();
}

void StreetView::OnRefresh() {
  if (star_red_point) star_red_point->SetActive(ChapterStarManager::inst && ChapterStarManager::inst->HasNoClaimed());
  if (chapterTipClose) chapterTipClose->Hide();
}

// Hands the music back to the chapter shown in the room, undoing the track started by OnShow.
void StreetView::OnHide() {
  if (AudioManager::inst && RoomManager::inst) AudioManager::inst->PlayerBackMusicRank(RoomManager::inst->shownChapter);
}

// Hides the characters made so far, then returns the one for this chapter, creating it on first
// use. The caller has to activate the result, since a reused character comes back hidden. Null
// means the template could not be made.
engine::RectTransform* StreetView::Preview(int chapter) {
  for (auto& [id, role] : roles)
    if (engine::RectTransform* r = role.Get()) r->gameObject()->SetActive(false);
  auto it = roles.find(chapter);
  // An entry may outlive its object; an empty Ref falls through to a new instance, which replaces
  // the entry below.
  if (it != roles.end() && it->second) return it->second.Get();
  const std::string path = RoleTemplate(chapter);
  engine::GameObject* go =
      chapter == 101 ? AssetManager::InstPrefabResources(path, nullptr) : AssetManager::InstPrefab(path, nullptr);
  if (!go) {
    engine::Log::Error("street: no character template " + path);
    return nullptr;
  }
  roles[chapter] = go->rectTransform();
  return go->rectTransform();
}

// Rebuilds the character's look in three passes whose order matters, as a later pass overwrites a
// slot set by an earlier one: cleaned dirt is emptied, clothing is put on, then the dirt of
// unfinished tasks is laid over it. Without a skeleton nothing is changed.
void StreetView::Dress(engine::GameObject* role, int chapter) {
  auto* skeleton = role->GetComponentInChildren<engine::SkeletonGraphic>(true);
  if (!skeleton) return;
  const std::string roleName = role->name();
  RoomManager* rooms = RoomManager::inst;
  if (rooms) rooms->GetClothDataStreet(chapter);
  // Cleaned dirt.
  for (const std::string& slot :
       NumParse::Split(engine::SecurePrefs::GetString(std::to_string(chapter) + "CleanRoleDirty"), ';', true))
    if (!engine::PlayerPrefs::GetBool(BodyFlag(roleName, slot), false))
      RigExtensions::SetSlotAttachMent(skeleton, slot, "");
  // Clothing.
  for (const ClothingConfig* row : RoomManager::GetChapterClothByChapter(chapter)) {
    // Slots and option groups pair up by position. With slot_name "a/b", attach_name
    // "p;q;r;s/t;u;v;w" and option 1, slot a gets q and slot b gets u. Surplus slots or groups are
    // ignored.
    auto slots = NumParse::Split(row->slot_name, '/', true);
    auto groups = NumParse::Split(row->attach_name, '/', true);
    // With no room manager, option 3 is taken, the fourth entry of each group.
    int o = rooms ? rooms->GetClothIndexStreet(row->id) : 3;
    for (size_t i = 0; i < slots.size() && i < groups.size(); ++i) {
      auto options = NumParse::Split(groups[i], ';', true);
      // A negative option is tested before the cast, and a group too short for the option is
      // logged and skipped while the row's other slots still get theirs.
      if (o < 0 || static_cast<size_t>(o) >= options.size()) {
        engine::Log::Error("clothing row " + std::to_string(row->id) + " has no option " + std::to_string(o));
        continue;
      }
      std::string a = options[static_cast<size_t>(o)];
      const std::string flag = BodyFlag(roleName, slots[i]);
      // Under option 3 a slot whose flag is stored as false is left empty. In the other cases the
      // flag is set to true, and the cleaned-dirt pass reads it at the next dressing to leave that
      // slot alone. A missing key counts as not yet decided, which is why HasKey is asked as well.
      if (o == 3 && engine::PlayerPrefs::HasKey(flag) && !engine::PlayerPrefs::GetBool(flag, false))
        a = "--";
      else
        engine::PlayerPrefs::SetBool(flag, true);
      // "--" stands for no attachment and is passed on as an empty name, the same value that
      // clears cleaned dirt.
      RigExtensions::SetSlotAttachMent(skeleton, slots[i], a == "--" ? std::string() : a);
    }
  }
  // Dirt still to clean.
  auto done = MainTask::ParseProgress(engine::SecurePrefs::GetString(MainTask::ProgressKey(chapter)));
  for (const MainTaskConfig& task : MainTaskConfig::GetAllConfigs()) {
    // Only tasks of this chapter with type 4 and a node text count here. The text holds slot and
    // attachment, so "face;mud" puts mud on slot face; a text with fewer than two parts is passed
    // over.
    if (task.chapter != chapter || task.taskType != 4 || task.anim_node.empty()) continue;
    if (std::find(done.begin(), done.end(), task.id) != done.end()) continue;
    auto parts = NumParse::Split(task.anim_node, ';', false);
    if (parts.size() >= 2) RigExtensions::SetSlotAttachMent(skeleton, parts[0], parts[1]);
  }
}

// Handles a house tap in a fixed order: bounce, colours, character, texts, lock state, card
// position, and the opening animation last, when the card is complete. Missing parts are skipped
// one by one, so the card can still open without a character.
void StreetView::OnClickHouse(int index) {
  if (index < 0 || index > 2) return;
  const size_t i = static_cast<size_t>(index);
  engine::RectTransform* house = houseRect[i];
  if (house) {
    // A bounce still running is stopped first, or two sequences would drive the same scale. Both
    // targets come from the stored scale and not the current one, so quick taps can't make the
    // house grow: a stored 1 goes to 1.05 and back to 1.
    if (twist[i].IsActive()) twist[i].Kill(false);
    engine::Sequence s = engine::NewSequence();
    s.Append(engine::TweenScale(house, scaleXs[i] * 1.05f, 0.15f).SetEase(CurveManager::GetCurve("clickUp")));
    s.Append(engine::TweenScale(house, scaleXs[i], 0.15f).SetEase(CurveManager::GetCurve("clickDown")));
    s.SetTarget(house);
    twist[i] = s;
  }
  SelectHouse = index + 101;
  const engine::Color color = kChapterColors[i];
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{chapterInfoName, chapterInfoChapterColor,
                                                                    chapterInfoHandle, chapterInfoChapterBtn})
    if (g) g->set_color(color);
  // Without a task manager the first chapter, 101, counts as the current one.
  const int chapter = MainTask::inst ? MainTask::inst->chapter : 101;
  if (chapterInfoBtnText)
    chapterInfoBtnText->set_text(WordConfig::GetValue(SelectHouse == chapter ? RETURN_KEY : GO_KEY));

  if (engine::RectTransform* role = Preview(SelectHouse)) {
    // Dressing comes before activation, so the character does not appear in its previous clothes.
    Dress(role->gameObject(), SelectHouse);
    role->gameObject()->SetActive(true);
    if (roleHead) role->SetParent(roleHead, false);
    role->set_anchoredPosition({0, 0});
    // Chapters 101 to 103 have their own scales for the card; another id would keep the
    // character's present scale.
    float scale = SelectHouse == 101   ? 1.f
                  : SelectHouse == 102 ? 0.9f
                  : SelectHouse == 103 ? 1.1f
                                       : role->localScale().x;
    role->set_localScale({scale, scale, scale});
    if (auto* skeleton = role->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true)) {
      AnimTest* anim = skeleton->gameObject()->GetOrAddComponent<AnimTest>();
      anim->Init(SelectHouse, skeleton, "");
      auto data = skeleton->skeletonData();
      // Picks the reaction by what the skeleton offers: a single "happy", else the three-part
      // happy sequence, else a random animation; each choice names "idle" as its last state.
      if (data && data->FindAnimation("happy")) {
        anim->AnyStateTo("happy", false, "idle");
      } else if (data && data->FindAnimation("happy_start")) {
        anim->PlayAnimations("happy_start", "happy_loop", "happy_end", "idle");
      } else if (data && !data->animations.empty()) {
        // Both ends of the distribution are included, hence size minus one; the test for an empty
        // list above keeps that from wrapping around.
        std::uniform_int_distribution<size_t> pick(0, data->animations.size() - 1);
        std::mt19937& rng = engine::Engine::Current()->Service<StreetRandom>().rng;
        anim->AnyStateTo(data->animations[pick(rng)]->name(), false, "idle");
      }
    }
  }

  const std::string number = std::to_string(index + 1);
  if (chapterInfoChapter) chapterInfoChapter->set_text(number);
  if (chapterInfoTextBack) chapterInfoTextBack->set_text(number);
  if (chapterInfoName) chapterInfoName->set_text(WordConfig::GetValue("ChapterDesc" + number));
  if (slider && MainTask::inst) slider->set_fillAmount(MainTask::inst->GetProgress(SelectHouse));
  // With 102 as the current chapter, 101 and 102 are open, and 103 opens only once GetTaskCount()
  // is 0. Without a task manager each house shows the lock.
  bool open =
      MainTask::inst && (SelectHouse <= chapter || (SelectHouse == chapter + 1 && MainTask::inst->GetTaskCount() == 0));
  if (RoomButton) RoomButton->gameObject()->SetActive(open);
  if (Lock) Lock->gameObject()->SetActive(!open);

  if (chapterInfo && house) {
    // World positions measured from the middle of the screen.
    engine::Vector3 middle =
        AppManager::inst && AppManager::inst->mainCanvas ? AppManager::inst->mainCanvas->position() : engine::Vector3{};
    engine::Vector3 at = house->position();
    // Only the height follows the house. The anchored position must be set first, because the
    // local position read next builds on it.
    chapterInfo->set_anchoredPosition({0, at.y - middle.y});
    engine::Vector3 local = chapterInfo->localPosition();
    engine::Vector2 size = chapterInfo->sizeDelta();
    // Shifts the card by a share of its own size: at 400 by 300 it moves 168 right and 105 down.
    chapterInfo->set_localPosition({local.x + 0.42f * size.x, local.y - 0.35f * size.y, 0});
    // The back is mirrored for a house left of the middle and unmirrored otherwise.
    if (chapterInfoBack) chapterInfoBack->set_localScale({at.x - middle.x < 0 ? -1.f : 1.f, 1, 1});
  }
  if (chapterTipClose) chapterTipClose->OpenAnim();
}

void StreetView::OnClickChapterBtn() {
  if (!RoomManager::inst || !MainTask::inst) return;
  RoomManager::inst->SetChapter(SelectHouse);
  // Repeats the rule by which the card opened the next chapter: entering it with no tasks left is
  // what starts its tasks. The current chapter and earlier ones are entered without touching the
  // task state.
  if (SelectHouse == MainTask::inst->chapter + 1 && MainTask::inst->GetTaskCount() == 0) MainTask::inst->InitNextTask();
  ViewManager::OpenView(ViewType::NavigationView, nullptr, true);
  ViewManager::HideView(kPath, false, false);
}

// Leaves for the navigation view without changing the room's chapter, unlike the enter button.
void StreetView::OnClickReturn() {
  using Kovrin::SdkValue;
  SdkHelper::Track("UE", std::vector<SdkValue>{SdkValue(std::string("view_show")), SdkValue(std::string("章节")),
                                               SdkValue(std::string("button")), SdkValue(std::string("返回"))});
  ViewManager::HideView(kPath, false, false);
  ViewManager::OpenView(ViewType::NavigationView, nullptr, true);
}

void StreetView::OnClickChapterStar() { ViewManager::OpenView(ViewType::ChapterStarView, nullptr, true); }
