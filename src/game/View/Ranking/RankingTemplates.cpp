// Templates of the leaderboard screens: the song and album boards with their rows, the reward
// tiers and the achievement tips.
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/AlbumItemRank.h"
#include "View/Music/MusicArt.h"
#include "View/Ranking/ChapterRankView.h"
#include "View/Ranking/RankItems.h"
#include "View/Ranking/RankSettlementView.h"
#include "View/Ranking/RankingArt.h"
#include "View/Ranking/SingleRankView.h"
#include "View/Reward/AwardItem.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The row templates and the UIList cell size in BoardBody both use this size, so a list row fills
// its cell exactly. Change it here and not in one of those places, or rows overlap or leave gaps.
constexpr float kRowWidth = 660;
constexpr float kRowHeight = 112;
const Color kInk = Color::Hex(0x3D2E6B);
const Color kSoft = Color::Hex(0x8A7DAE);

// Stops the images from catching touches, so a drag that begins on a row can reach the scroll area
// behind it. It affects just the images that exist when it runs, so call it after the children
// have been built.
void NoRaycast(GameObject* go) {
  for (Image* img : go->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
}

// The parts every row has: place, avatar, flag, name, achievement, score.
void RowParts(GameObject* root, bool selfRow, bool album) {
  Transform* t = root->transform();
  // The player's row has plain text for its place, starting as "---", where a list row has a plate
  // with the number on it. Both use the node name "rank_num", but in a list row it lies one level
  // deeper, under "rank_bottom".
  if (selfRow) {
    // Anchored to the centre, unlike the plate of a list row. The player's row is 680 wide, so the
    // text centre lies 340 - 281.6 = 58.4 from its left edge, in line with the plate's 58.
    Text* rank = TextNode(t, "rank_num", "---", 26, kInk, {0.5f, 0.5f}, {-281.6f, 0}, {110, 80});
    rank->set_fontStyle(FontStyle::Bold);
  } else {
    Image* plate = ImageNode(t, "rank_bottom", "Ranking/名次底", {0, 0.5f}, {58, 0}, {78, 78});
    plate->set_preserveAspect(true);
    Text* n = TextNode(plate->transform(), "rank_num", "", 30, Color::Hex(0x8A5A1C), {0.5f, 0.5f}, {0, 0}, {78, 60});
    n->set_fontStyle(FontStyle::Bold);
  }
  // Built before the avatar, so it is drawn beneath it. At 82 against 74 it shows as a ring 4 wide
  // around the picture.
  Image* avatarFrame =
      ImageNode(t, "role_frame", "Atlas/Common/circle", {0, 0.5f}, {150, 0}, {82, 82}, Color::Hex(0xFFE1A8));
  avatarFrame->raycastTarget = false;
  ImageNode(t, "role_icon", "Avatars/8007", {0, 0.5f}, {150, 0}, {74, 74});
  // Placed last of the three so that it lies over the lower right edge of the avatar frame.
  ImageNode(t, "country_icon", "NationalFlag/Aearth", {0, 0.5f}, {206, -26}, {42, 28});
  Text* name = TextNode(t, "role_name", "", 28, kInk, {0, 0.5f}, {320, 16}, {200, 44}, TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  // Wrapping keeps a long name inside its 200 width, so it does not run on towards the score.
  name->set_horizontalOverflow(HorizontalWrapMode::Wrap);
  TextNode(t, "perfect", "", 22, kSoft, {0, 0.5f}, {320, -22}, {200, 32}, TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  // The node name differs in case: "scorebg" on the list rows of the song board, "scoreBG" on
  // album rows and on both player rows. Code that finds the node by name has to use the spelling
  // of its own row.
  const char* scoreBg = album || selfRow ? "scoreBG" : "scorebg";
  GameObject* bg = ImageNode(t, scoreBg, "", {1, 0.5f}, {-90, 16}, {150, 44}, Color::Hex(0xF4ECFF))->gameObject();
  Text* score = TextNode(bg->transform(), "score", "0", 28, kInk, {0.5f, 0.5f}, {0, 0}, {150, 44});
  score->set_fontStyle(FontStyle::Bold);
  // An album row shows one star with a count beside it. A song row shows three separate stars and
  // has four prop slots instead.
  if (album) {
    GameObject* star = Node(t, "star", {1, 0.5f}, {-120, -26}, {120, 34});
    ImageNode(star->transform(), "icon", "Atlas/Ranking/star", {0, 0.5f}, {16, 0}, {30, 30}, Color::Hex(0xFFC93C));
    TextNode(star->transform(), "star_num", "0", 24, kInk, {0, 0.5f}, {70, 0}, {80, 34}, TextAnchor::MiddleLeft);
  } else {
    GameObject* star = Node(t, "star", {1, 0.5f}, {-90, -26}, {120, 34});
    // The centres fall at 20, 60 and 100, which is symmetrical in the 120 wide parent and leaves 8
    // between icons 32 wide.
    for (int i = 0; i < 3; ++i)
      ImageNode(star->transform(), "star" + std::to_string(i), "Atlas/Ranking/star", {0, 0.5f}, {20.f + i * 40.f, 0},
                {32, 32});
    // The slots start with no size and switched off, so a row shows no props until its own code
    // gives them a size and activates them.
    GameObject* prop = Node(t, "prop", {1, 0.5f}, {-230, -26}, {0, 0});
    for (int i = 0; i < 4; ++i)
      ImageNode(prop->transform(), "prop" + std::to_string(i), "Atlas/Ranking/prop", {0, 0.5f}, {0, 0}, {0, 0})
          ->gameObject()
          ->SetActive(false);
  }
  // Runs last so that it covers the plate, avatar, flag, stars and props built above.
  NoRaycast(root);
}

GameObject* BuildChapterRankItem(Transform* parent) {
  RankingArt::Register();
  GameObject* root = Node(parent, "ChapterRankItem", {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
  AddImage(root, "", Color::white());
  RowParts(root, false, true);
  root->AddComponent<CanvasGroup>();
  // Added after RowParts, so the row's children are already there for the component to find.
  root->AddComponent<ChapterRankItem>();
  return root;
}

GameObject* BuildSingleRankItem(Transform* parent) {
  RankingArt::Register();
  GameObject* root = Node(parent, "SingleRankItem", {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
  AddImage(root, "", Color::white());
  // The two flags choose a list row with song parts: the plate, three stars and the prop slots.
  RowParts(root, false, false);
  root->AddComponent<CanvasGroup>();
  root->AddComponent<SingleRankItem>();
  return root;
}

// The tabs, the list, the player's row and the four buttons, shared by both boards. Returns the
// player's row.
GameObject* BoardBody(GameObject* root, const char* selfName, bool album) {
  Transform* t = root->transform();
  GameObject* list = Stretch(GameObject::Create("List", t));
  // The insets leave room for the fixed parts. At the bottom the player's row spans 45 to 175,
  // below the inset of 190; at the top, 500 holds the header panel and the tabs, which stand on
  // the list's upper edge.
  list->rectTransform()->set_offsetMin({20, 190});
  list->rectTransform()->set_offsetMax({-20, -500});
  AddImage(list, "", Color::Hex(0xFFF8EE));
  GameObject* marker =
      ImageNode(list->transform(), "change_bottom", "Atlas/Ranking/tab", {0.5f, 1}, {-170, 40}, {340, 80})
          ->gameObject();
  // With its pivot on the left edge, the marker is placed by that edge. It was created centred at
  // -170 with a width of 340, so its left edge is at -340, the position set below; the marker
  // therefore covers the left tab.
  marker->rectTransform()->set_pivot({0, 0.5f});
  marker->rectTransform()->set_anchorMin({0.5f, 1});
  marker->rectTransform()->set_anchorMax({0.5f, 1});
  marker->rectTransform()->set_anchoredPosition({-340, 40});
  // Created after the marker but moved to the front of the sibling order, so it is drawn behind
  // it. Without the move it would cover the marker.
  ImageNode(list->transform(), "tab_back", "Atlas/Ranking/tab_off", {0.5f, 1}, {0, 40}, {680, 80})
      ->transform()
      ->SetAsFirstSibling();
  // Sits 12 higher than the total label, which makes room for the date line beneath it. The date
  // is a child of this label and moves with it.
  Text* week = WordNode(list->transform(), "week", "RankWeek", 30, Palette::White, {0.5f, 1}, {-170, 52}, {320, 44});
  week->set_fontStyle(FontStyle::Bold);
  Image* weekHit = week->gameObject()->AddComponent<Image>();
  (void)weekHit;
  TextNode(week->transform(), "week_date", "", 20, Palette::White, {0.5f, 0}, {0, -16}, {320, 28});
  Text* total = WordNode(list->transform(), "total", "RankTotal", 30, Palette::White, {0.5f, 1}, {170, 40}, {320, 60});
  total->set_fontStyle(FontStyle::Bold);
  GameObject* layout = Stretch(GameObject::Create("layout", list->transform()), 12);
  layout->rectTransform()->set_offsetMax({-12, -8});
  auto* sr = layout->AddComponent<ScrollRect>();
  sr->horizontal = false;
  // A fully transparent image gives the scroll area something to be touched on. The rows' images
  // ignore touches, so without it a drag over the rows would find no target in this area.
  layout->AddComponent<Image>()->set_color(Color::clear());
  layout->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("content", layout->transform());
  RectTransform* crt = content->rectTransform();
  // Anchors and pivot are all at the top left, so the first row stays at the top and the content
  // grows downwards. Its size is not set here.
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({0, 1});
  crt->set_pivot({0, 1});
  crt->set_anchoredPosition({0, 0});
  sr->content = crt;
  sr->viewport = layout->rectTransform();
  auto* ui = content->AddComponent<UIList>();
  ui->ViewPort = layout->rectTransform();
  // Together with the spacing, a new row starts every 112 + 10 = 122 units. The cell must match
  // the size of the row templates.
  ui->CellSize = {kRowWidth, kRowHeight};
  ui->Spacing = {0, 10};
  ui->Padding.Left = 8;
  ui->Padding.Top = 8;
  ui->Padding.Bottom = 12;

  // Shares its name with the root of the list-row template, so a search by name should start from
  // the view and not reach into the list. It is 20 wider than a list row. The caller adds the
  // component that fills it.
  GameObject* self = Node(t, selfName, {0.5f, 0}, {0, 110}, {kRowWidth + 20, 130});
  AddImage(self, "", Color::Hex(0xFFE7B0));
  RowParts(self, true, album);

  // The week pair (no suffix) and the total pair ("_1") lie on one another; the tab shows one.
  for (auto [name, sprite, y] : {std::tuple{"achieveBtn", "Atlas/RankSettlement/达标", -330.f},
                                 std::tuple{"achieveBtn_1", "Atlas/RankSettlement/达标", -330.f},
                                 std::tuple{"settlementBtn", "Atlas/Ranking/金牌", -220.f},
                                 std::tuple{"settlementBtn_1", "Atlas/Ranking/金牌", -220.f}}) {
    UIButton* b = ButtonNode(t, name, sprite, "", {1, 1}, {0, y}, {84, 84});
    // Anchor and pivot are both on the right with an offset of 0, so the button's right edge
    // touches the screen edge. A centred pivot would push half of its 84 width off the screen.
    b->gameObject()->rectTransform()->set_pivot({1, 0.5f});
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->set_preserveAspect(true);
  }
  UIButton* close = ButtonNode(t, "btn_close", "ViewArt/close", "", {1, 1}, {-50, -60}, {72, 72});
  (void)close;
  return self;
}

GameObject* BuildChapterRankView(Transform* parent) {
  RankingArt::Register();
  MusicArt::Register();
  GameObject* root = ViewRoot(parent, "ChapterRankView", 30);
  AddImage(root, "", Color::Hex(0xF6EFFF));
  Transform* t = root->transform();
  // Shifted 70 left of centre because the side buttons, at 220 and 330 from the top, fall within
  // this panel's height of 130 to 430.
  GameObject* info = Node(t, "info_bg", {0.5f, 1}, {-70, -280}, {560, 300});
  AddImage(info, "", Color::Hex(0x6C5BD4));
  GameObject* albumParent = Node(info->transform(), "albumitem_parent", {0, 0.5f}, {130, 0}, {200, 200});
  GameObject* albumItem = Node(albumParent->transform(), "AlbumItem", {0.5f, 0.5f}, {0, 0}, {190, 190});
  ImageNode(albumItem->transform(), "cover", "MusicList/专辑1", {0.5f, 0.5f}, {0, 0}, {180, 180});
  // Added once the cover node exists beneath it.
  albumItem->AddComponent<AlbumItemRank>();
  Text* name = TextNode(info->transform(), "albumName", "", 36, Palette::White, {0, 1}, {400, -50}, {340, 60},
                        TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  // The heights are written as distances down from the panel's top and negated below: 120 becomes
  // -120.
  for (auto [node, icon, y] :
       {std::tuple{"levelnum", "Atlas/MusicList/play", 120.f}, std::tuple{"starNum", "Atlas/Ranking/star", 170.f}}) {
    GameObject* row = Node(info->transform(), node, {0, 1}, {400, -y}, {340, 44});
    ImageNode(row->transform(), "icon", icon, {0, 0.5f}, {20, 0}, {36, 36}, Color::Hex(0xFFE36E));
    TextNode(row->transform(), "Text", "0/0", 28, Palette::White, {0, 0.5f}, {190, 0}, {300, 44},
             TextAnchor::MiddleLeft);
  }
  GameObject* challenge = Node(info->transform(), "challenge_parent", {0, 1}, {400, -220}, {340, 44});
  // The group places its children from left to right in the order they are added, so the zero
  // offsets of the label and the number have no effect on the layout.
  auto* h = challenge->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleLeft;
  WordNode(challenge->transform(), "label", "RankChallenge", 26, Palette::White, {0, 0.5f}, {0, 0}, {200, 44},
           TextAnchor::MiddleLeft);
  TextNode(challenge->transform(), "challenge_num", "0", 28, Palette::Gold, {0, 0.5f}, {0, 0}, {100, 44},
           TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  // Called on the header alone, before the board is built, so the buttons BoardBody creates can
  // still be pressed.
  NoRaycast(info);
  // BoardBody hands back the player's row, and the component that differs between the two boards
  // is added to it here.
  GameObject* self = BoardBody(root, "ChapterRankItem", true);
  self->AddComponent<ChapterRankSelfItem>();
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hideOnClickBack = true;
  root->AddComponent<ChapterRankView>();
  return root;
}

GameObject* BuildSingleRankView(Transform* parent) {
  RankingArt::Register();
  GameObject* root = ViewRoot(parent, "SingleRankView", 30);
  AddImage(root, "", Color::Hex(0xF6EFFF));
  Transform* t = root->transform();
  GameObject* info = Node(t, "info_bg", {0.5f, 1}, {-70, -280}, {560, 300});
  AddImage(info, "", Color::Hex(0x6C5BD4));
  GameObject* iconBg =
      ImageNode(info->transform(), "icon_bg", "", {0, 0.5f}, {130, 0}, {200, 200}, Color::Hex(0xFFFFFF))->gameObject();
  // At 188 inside 200, the picture leaves a white border 6 wide on each side.
  GameObject* iconBottom = Node(iconBg->transform(), "icon_bottom", {0.5f, 0.5f}, {0, 0}, {188, 188});
  auto* raw = Node(iconBottom->transform(), "icon", {0.5f, 0.5f}, {0, 0}, {188, 188})->AddComponent<RawImage>();
  raw->set_color(Color::Hex(0xEDE7F6));
  // Holds the album name and the music id, not the difficulty. The difficulty texts are further
  // down, under "difficulty_1".
  GameObject* diff = Node(info->transform(), "difficulty", {0, 1}, {400, -46}, {340, 44});
  TextNode(diff->transform(), "album_name", "", 26, Palette::Gold, {0, 0.5f}, {90, 0}, {180, 44},
           TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  TextNode(diff->transform(), "album_music_id", "", 26, Palette::White, {0, 0.5f}, {260, 0}, {120, 44},
           TextAnchor::MiddleLeft);
  Text* song = TextNode(info->transform(), "song_name", "", 34, Palette::White, {0, 1}, {400, -110}, {340, 56},
                        TextAnchor::MiddleLeft);
  song->set_fontStyle(FontStyle::Bold);
  TextNode(info->transform(), "singer_name", "", 24, Color::Hex(0xD8D0FF), {0, 1}, {400, -160}, {340, 40},
           TextAnchor::MiddleLeft);
  GameObject* d1 = Node(info->transform(), "difficulty_1", {0, 1}, {400, -220}, {340, 44});
  GameObject* parentRow = Node(d1->transform(), "t_difficulty_parent", {0, 0.5f}, {170, 0}, {340, 44});
  auto* h = parentRow->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 12;
  h->childAlignment = TextAnchor::MiddleLeft;
  TextNode(parentRow->transform(), "difficulty", "", 26, Palette::White, {0, 0.5f}, {0, 0}, {160, 44},
           TextAnchor::MiddleLeft);
  TextNode(parentRow->transform(), "difficulty_num", "", 28, Palette::Gold, {0, 0.5f}, {0, 0}, {60, 44},
           TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  NoRaycast(info);
  // Same body as the album board; the flag gives the player's row the three stars and prop slots
  // of a song.
  GameObject* self = BoardBody(root, "SingleRankItem", false);
  self->AddComponent<SingleRankSelfItem>();
  root->GetComponent<ViewSetting>()->hideOnClickBack = true;
  root->AddComponent<SingleRankView>();
  return root;
}

GameObject* TierRow(Transform* parent, int i) {
  // Rows are 130 apart and 120 high. Row 0 is centred at -70 and row 5 at -720, so the last one
  // ends at 780, exactly the height of the "AwardItems" area. A seventh row would lie outside it.
  GameObject* row = Node(parent, "Tier" + std::to_string(i), {0.5f, 1}, {0, -70.f - i * 130.f}, {600, 120});
  AddImage(row, "", Color::white());
  TextNode(row->transform(), "Title", "", 28, kInk, {0, 0.5f}, {100, 0}, {180, 50})->set_fontStyle(FontStyle::Bold);
  GameObject* awards = Node(row->transform(), "Awards", {0, 0.5f}, {340, 0}, {280, 100});
  // Slots stand at -95, 0 and 95, so a tier has room for three different items. The scale of 0.7
  // fits them into the row.
  for (int k = 0; k < 3; ++k) {
    GameObject* item = Templates::Instantiate(AwardItem::kPath, awards->transform());
    item->rectTransform()->set_anchoredPosition({-95.f + k * 95.f, 0});
    item->transform()->set_localScale({0.7f, 0.7f, 1});
  }
  ImageNode(row->transform(), "Status", "RankSettlement/未达标", {1, 0.5f}, {-60, 0}, {64, 64});
  // Comes after the award items are instantiated, so their images stop catching touches as well.
  NoRaycast(row);
  row->AddComponent<RankSettlementItem>();
  return row;
}

GameObject* BuildRankSettlementView(Transform* parent) {
  RankingArt::Register();
  GameObject* root = ViewRoot(parent, "RankSettlementView", 40);
  // The result is used without a check, here and in the other views, so ViewRoot has to supply
  // this component.
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;
  GameObject* bg = Node(root->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {660, 1120});
  AddImage(bg, "", Color::Hex(0xFFF8EE));
  GameObject* titleBg =
      ImageNode(bg->transform(), "titleBg", "Atlas/Ranking/tab", {0.5f, 1}, {0, -10}, {520, 90})->gameObject();
  TextNode(titleBg->transform(), "title", "", 34, Palette::White, {0.5f, 0.5f}, {0, 0}, {440, 70})
      ->set_fontStyle(FontStyle::Bold);
  ButtonNode(titleBg->transform(), "close", "ViewArt/close", "", {1, 0.5f}, {40, 10}, {72, 72});
  GameObject* countDown = Node(bg->transform(), "count_down", {0.5f, 1}, {0, -90}, {320, 44});
  AddImage(countDown, "", Color::Hex(0xEFE6FF));
  WordNode(countDown->transform(), "Reset", "RankReset", 22, kSoft, {0, 0.5f}, {60, 0}, {110, 40});
  TextNode(countDown->transform(), "Text", "", 24, kInk, {1, 0.5f}, {-100, 0}, {190, 40});
  // Spans 120 to 900 from the top of the 1120 high window. The reward panel begins at 910, so
  // growing either one takes up the gap of 10 between them.
  GameObject* tiers = Node(bg->transform(), "AwardItems", {0.5f, 1}, {0, -510}, {620, 780});
  GameObject* viewport = Stretch(GameObject::Create("Viewport", tiers->transform()));
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Stretch(GameObject::Create("Content", viewport->transform()));
  // Six rows for tiers 0 to 5 of RankingSettlementHelper. The index goes into the node name,
  // "Tier0" to "Tier5", so the order here is the order of the tiers.
  for (int i = 0; i < 6; ++i) TierRow(content->transform(), i);
  auto* sr = tiers->AddComponent<ScrollRect>();
  sr->horizontal = false;
  sr->content = content->rectTransform();
  sr->viewport = viewport->rectTransform();
  GameObject* panel = Node(bg->transform(), "rewardPanel", {0.5f, 0}, {0, 110}, {620, 200});
  AddImage(panel, "", Color::Hex(0x6C5BD4));
  TextNode(panel->transform(), "Text", "", 28, Palette::White, {0.5f, 1}, {0, -30}, {560, 50});
  GameObject* awards = Node(panel->transform(), "Awards", {0.5f, 0.5f}, {0, -24}, {560, 120});
  awards->AddComponent<CanvasGroup>();
  // Six slots, 90 apart, run from -225 to 225 and are centred in the panel.
  for (int k = 0; k < 6; ++k) {
    GameObject* item = Templates::Instantiate(AwardItem::kPath, awards->transform());
    item->rectTransform()->set_anchoredPosition({-225.f + k * 90.f, 0});
    item->transform()->set_localScale({0.66f, 0.66f, 1});
  }
  // Lies on the same spot as "Awards", so the two are meant to be shown one at a time.
  WordNode(panel->transform(), "None", "RankNoReward", 26, Palette::White, {0.5f, 0.5f}, {0, -24}, {560, 60});
  root->AddComponent<RankSettlementView>();
  return root;
}

GameObject* BuildRankAchieveView(Transform* parent) {
  RankingArt::Register();
  GameObject* root = ViewRoot(parent, "RankAchieveView", 45);
  // Unlike the other three views, this one leaves hideOnClickBack as ViewRoot set it.
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  GameObject* bg = Node(root->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {600, 420});
  AddImage(bg, "", Color::Hex(0xFFF8EE));
  WordNode(bg->transform(), "Text", "ChartAchieveTips", 30, kInk, {0.5f, 0.5f}, {0, 30}, {520, 240});
  // A child of the root, not of "Bg", so it does not follow if the window is moved or resized. Its
  // offset puts it 40 from the right edge and 30 from the top edge of the 600 by 420 window.
  ButtonNode(root->transform(), "close", "ViewArt/close", "", {0.5f, 0.5f}, {260, 180}, {72, 72});
  root->AddComponent<RankAchieveView>();
  return root;
}

// These objects are constructed during static initialisation and tie each path to its builder. The
// builders are local to this file, so a new template cannot be reached by its path until it has a
// line here.
const TemplateRegistration kChapterItem(ChapterRankView::kItemPath, &BuildChapterRankItem);
const TemplateRegistration kSingleItem(SingleRankView::kItemPath, &BuildSingleRankItem);
const TemplateRegistration kChapterView(ChapterRankView::kPath, &BuildChapterRankView);
const TemplateRegistration kSingleView(SingleRankView::kPath, &BuildSingleRankView);
const TemplateRegistration kSettlementView(RankSettlementView::kPath, &BuildRankSettlementView);
const TemplateRegistration kAchieveView(RankAchieveView::kPath, &BuildRankAchieveView);

}  // namespace
