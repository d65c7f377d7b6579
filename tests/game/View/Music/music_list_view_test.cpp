// The album and song lists: what the screen shows on opening, album selection by tab, arrow and drag,
// the previews, the unlocks of albums and songs (the price is taken once) and the start of a song.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Config/PianoAlbumConfig.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/AlbumItem.h"
#include "View/Music/AlbumItemRank.h"
#include "View/Music/AlbumView.h"
#include "View/Music/MusicItem.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "View/Music/MusicNeighbours.h"
#include "View/Other/AlertView.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"
#include "game/support/song_services.h"

namespace {

// The scene draws frames only where a test looks at them (drawing is most of a frame's time).
template <class Scene>
struct SongListBase : ::testing::Test {
  // ViewScene serves the tests that check state only. ShotScene is for the one test that saves
  // pictures and counts colours and text pixels.
  Scene scene;
  MusicListView* view = nullptr;
  std::vector<std::function<void()>> flights;  // coins in the air, landed when the test says

  void SetUp() override {
    // A fatal failure inside the helper would only leave the helper. The wrapper ends SetUp as
    // well, so nothing goes on without the services.
    ASSERT_NO_FATAL_FAILURE(viewtest::StartSongServices(scene));
    // Replaces the coin animation by a queue. The callback that completes a purchase waits in
    // flights until Land runs it, so tests can act between the tap and the payment.
    MusicNeighbours::SetCashFlight(
        [this](engine::Transform*, std::function<void()> landed) { flights.push_back(std::move(landed)); });
  }
  void TearDown() override {
    scene.eng.workers().WaitIdle();  // cache writes finish before the data folder goes
    scene.Step();
    engine::Log::SetEcho(true);
  }

  void Open(ArgPtr arg = nullptr) {
    ViewManager::OpenView(MusicListView::kPath, arg);
    view = MusicListView::Instance;
    ASSERT_NE(view, nullptr);
    Settle();
  }
  // A few frames with the workers' results taken in (covers, audio).
  void Settle(int frames = 40) {
    // The workers are awaited in every frame, since a step may hand them new work whose result is
    // taken in by a later one.
    for (int i = 0; i < frames; ++i) {
      scene.eng.workers().WaitIdle();
      scene.Step();
    }
  }
  void Land() {
    // The list is moved out before the callbacks run, because one of them may start a new flight.
    // That flight then waits for the next Land instead of changing the vector being walked.
    auto pending = std::move(flights);
    flights.clear();
    for (auto& f : pending) f();
  }
  std::vector<MusicItem*> Items() {
    std::vector<MusicItem*> out;
    for (UIListElement* e : view->uiList->GetRendererElements())
      if (auto* item = dynamic_cast<MusicItem*>(e->Com)) out.push_back(item);
    return out;
  }
  MusicItem* ItemOf(int level) {
    // Looks only among the elements the list currently renders, so a level without a shown item
    // gives null.
    for (MusicItem* item : Items())
      if (item->_info.levelId == level) return item;
    return nullptr;
  }
  std::vector<AlbumItem*> Tabs() {
    std::vector<AlbumItem*> out;
    for (UIListElement* e : view->albumList->GetRendererElements())
      if (auto* tab = dynamic_cast<AlbumItem*>(e->Com)) out.push_back(tab);
    return out;
  }
  void SelectAlbum(int album) {
    // Selects directly, without a tab, arrow or drag, then runs enough frames for covers to load
    // and the panels to finish fading.
    view->SetChangeAlbumId(album);
    view->OnRefresh();
    Settle(40);
  }
  static engine::AudioSource* Music() { return AudioManager::inst->backMusic.Get(); }
  static MusicModeInfo& Normal(int level) { return *MusicManager::Instance().MusicList.at(level).modeInfo; }
};
using SongListView = SongListBase<viewtest::ViewScene>;
using SongListViewShots = SongListBase<viewtest::ShotScene>;

TEST_F(SongListViewShots, ShowsEveryAlbumWithCoversAndTheSongsOfTheNewestSongsAlbum) {
  Open();
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("already_open_musicLisrt"));
  // On a fresh install the newest song is level 101. It decides both the album shown and the song
  // previewed.
  EXPECT_EQ(view->ChangeAlbumId(), 101);
  EXPECT_EQ(view->nowPlayingId, 101);
  EXPECT_EQ(view->albumList->ItemNum(), 3);
  EXPECT_EQ(view->nowList, MusicManager::Instance().infoList.at(101));
  ASSERT_FALSE(Items().empty());
  for (MusicItem* item : Items()) {
    SCOPED_TRACE(item->_info.levelId);
    ASSERT_TRUE(item->albumIcon->texture()) << "every shown song has its cover";
    // The texture carries the song id as its name, which proves that the item shows its own song's
    // cover and not just some picture.
    EXPECT_EQ(item->albumIcon->texture()->name, item->_info.musicId);
    EXPECT_FALSE(item->musicName->text().empty());
  }
  // A title wider than the name field is cut at its last letter or digit that fits, followed by "...".
  EXPECT_EQ(ItemOf(101)->_info.musicName, "Twinkle Twinkle Little Star");
  // The blank after the second word is dropped too, so the dots follow the letter directly.
  EXPECT_EQ(ItemOf(101)->musicName->text(), "Twinkle Twinkle...");
  EXPECT_LE(ItemOf(101)->musicName->preferredWidth(), MusicItem::kNameWidth);
  EXPECT_GT(ItemOf(101)->afterunlock->alpha, 0.5f) << "level 101 is playable";
  EXPECT_GT(ItemOf(102)->beforeunlock->alpha, 0.5f) << "level 102 is locked";

  // Each album in turn: its tab shows its first song's cover, its list its songs.
  for (int album : {101, 102, 103}) {
    SCOPED_TRACE(album);
    SelectAlbum(album);
    scene.Save("music_list_" + std::to_string(album));
    // A blank or barely drawn screen would have far fewer colours. The limit only has to tell it
    // from a real picture.
    EXPECT_GT(scene.DistinctColours(), 40u);
    // Album 102 gives 2 * 100 + 1 = 201, the id of its first level.
    EXPECT_EQ(view->nowList.front(), (album % 100) * 100 + 1);
    AlbumItem* tab = nullptr;
    for (AlbumItem* t : Tabs())
      if (t->AlbumNo == album) tab = t;
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->coverImage->texture());
    EXPECT_EQ(tab->coverImage->texture()->name,
              MusicManager::Instance().LevelIdToMusicInfo(view->nowList.front()).musicId);
    EXPECT_GT(scene.TextPixels(tab->albumName), 100);
    for (MusicItem* item : Items()) ASSERT_TRUE(item->albumIcon->texture());
    EXPECT_GT(scene.TextPixels(Items().front()->musicName), 100);
  }
  // Album 103 is still selected here, as it was the last one in the loop.
  const bool albumLocked = view->unlockPanel->alpha > 0.5f;
  EXPECT_TRUE(albumLocked) << "album 103 is locked and shows its unlock panel";
}

TEST_F(SongListView, ArrowsAndDragsSelectNeighbouringAlbums) {
  Open();
  AlbumView* strip = view->gameObject()->GetComponentInChildren<AlbumView>();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->left && strip->right) << "the strip found its arrows";
  EXPECT_FALSE(strip->left->gameObject()->activeSelf()) << "no album before 101";
  EXPECT_TRUE(strip->right->gameObject()->activeSelf());
  // true moves one album forward. The second call comes without a frame in between, so the
  // selection has to be up to date at once, before the strip has scrolled.
  strip->SetAlbum(true);
  EXPECT_EQ(view->ChangeAlbumId(), 102);
  strip->SetAlbum(true);
  Settle(35);  // the panels fade in 0.5 s
  EXPECT_EQ(view->ChangeAlbumId(), 103);
  EXPECT_TRUE(strip->left->gameObject()->activeSelf());
  EXPECT_FALSE(strip->right->gameObject()->activeSelf()) << "the last album has no right arrow";
  EXPECT_GT(view->unlockPanel->alpha, 0.5f) << "arrows reach locked albums";

  // Dragging left by most of a tab selects the previous album; a short drag settles back.
  engine::RectTransform* content = view->albumListrt;
  const float cell = view->albumList->CellSize.x;
  // Positions count from 0, so index 2 is album 103. An offset of 0.6 of a cell from its resting
  // place is enough to pick index 1, album 102, when the pointer is lifted.
  content->set_anchoredPosition({view->albumList->GetContentMoveX(2) + 0.6f * cell, content->anchoredPosition().y});
  view->AlbumPointerUp(content, true);
  EXPECT_EQ(view->ChangeAlbumId(), 102);
  Settle(30);
  // The same move from album 102 with only 0.05 of a cell stays below the threshold. The selection
  // is checked at once, the scroll back only after 30 frames.
  content->set_anchoredPosition({view->albumList->GetContentMoveX(1) + 0.05f * cell, content->anchoredPosition().y});
  view->AlbumPointerUp(content, true);
  EXPECT_EQ(view->ChangeAlbumId(), 102) << "a short drag stays";
  Settle(30);
  EXPECT_NEAR(content->anchoredPosition().x, view->albumList->GetContentMoveX(1), 1.f) << "and scrolls back";
}

TEST_F(SongListView, PreviewPlaysTheSongAndMarksItsItem) {
  // Unlocked before the view opens, so the item is built as a playable song.
  Normal(102).SetUnlock(true);
  Open();
  MusicItem* item = ItemOf(102);
  ASSERT_NE(item, nullptr);
  item->ClickPlay();
  Settle(20);
  EXPECT_EQ(view->nowPlayingId, 102);
  ASSERT_TRUE(Music()->clip());
  EXPECT_EQ(Music()->clip()->name(), "SG002");
  EXPECT_TRUE(Music()->loop());
  // The item swaps its play button for the playing marker, and the item of the earlier preview,
  // 101, loses its marker.
  EXPECT_TRUE(item->playingObj->activeSelf());
  EXPECT_FALSE(item->btnplay->activeSelf());
  EXPECT_FALSE(ItemOf(101)->playingObj->activeSelf());

  // The current preview again: nothing changes.
  engine::AudioClipPtr playing = Music()->clip();
  item->ClickPlay();
  Settle(5);
  // Compares the clip object itself, so loading the same song again into a new clip would be
  // noticed.
  EXPECT_EQ(Music()->clip(), playing);

  // Hidden: no preview starts from a late load.
  ViewManager::HideView(MusicListView::kPath);
  Settle(20);
  EXPECT_FALSE(view->couldPlay);
}

TEST_F(SongListView, AlbumUnlockTakesThePriceOnceWhenTheCoinsLand) {
  // Adds the difference to the current balance, so the test starts from exactly 3000 whatever a
  // new profile holds.
  Currency::AddAmount(1002, 3000 - Currency::GetAmount(1002));
  Open();
  SelectAlbum(102);
  ASSERT_EQ(view->AlbumPrice(), 1500);
  ASSERT_FALSE(PianoAlbumConfig::GetConfig(102)->Unlock());
  view->ClickToUnlock(false, nullptr);
  view->ClickToUnlock(false, nullptr);  // a second tap while the coins fly
  EXPECT_EQ(flights.size(), 1u);
  EXPECT_EQ(Currency::GetAmount(1002), 3000) << "nothing is taken before the coins land";
  Land();
  EXPECT_EQ(Currency::GetAmount(1002), 1500);
  EXPECT_TRUE(PianoAlbumConfig::GetConfig(102)->Unlock());
  // Buying the album also opens its first song, so there is something to play right away.
  EXPECT_TRUE(Normal(201).unlock());
  view->ClickToUnlock(false, nullptr);  // an unlocked album is not sold again
  EXPECT_TRUE(flights.empty());
  EXPECT_EQ(Currency::GetAmount(1002), 1500);

  // The balance falls short while the coins fly: nothing is taken, nothing unlocks.
  SelectAlbum(103);
  // The balance is checked both at the tap and at the landing. With 1500 + 1500 = 3000 the tap is
  // accepted, then 2000 is spent elsewhere and the 1000 left no longer covers the price.
  Currency::AddAmount(1002, 1500);
  view->ClickToUnlock(false, nullptr);
  ASSERT_EQ(flights.size(), 1u);
  ASSERT_TRUE(Currency::SubAmount(1002, 2000));
  Land();
  EXPECT_EQ(Currency::GetAmount(1002), 1000);
  EXPECT_FALSE(PianoAlbumConfig::GetConfig(103)->Unlock());
  EXPECT_TRUE(ViewManager::IsOpenView(AlertView::kPath));
}

TEST_F(SongListView, AlbumPricedAboveTheBalanceShowsTheNotice) {
  // One below the price of 1500, so a comparison that is off by one would let the purchase
  // through.
  Currency::AddAmount(1002, 1499 - Currency::GetAmount(1002));
  Open();
  SelectAlbum(102);
  view->ClickToUnlock(false, nullptr);
  EXPECT_TRUE(flights.empty());
  EXPECT_TRUE(ViewManager::IsOpenView(AlertView::kPath));
  auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
  EXPECT_EQ(alert->text->text(), "Not enough cash.");
  EXPECT_EQ(Currency::GetAmount(1002), 1499);
  EXPECT_FALSE(PianoAlbumConfig::GetConfig(102)->Unlock());
}

TEST_F(SongListView, SongUnlockTakesThePriceOnceAndStartsTheSong) {
  // Starts from exactly 700. The song costs 300, so 400 must remain; a second charge for the
  // second tap would leave 100.
  Currency::AddAmount(1002, 700 - Currency::GetAmount(1002));
  Open();
  MusicItem* item = ItemOf(102);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->cashBtn->activeSelf()) << "the album is unlocked, so its songs can be bought";
  item->UnlockMusic(false, nullptr);
  item->UnlockMusic(false, nullptr);
  EXPECT_EQ(flights.size(), 1u);
  Land();
  Settle(5);
  EXPECT_EQ(Currency::GetAmount(1002), 400);
  EXPECT_TRUE(Normal(102).unlock());
  EXPECT_TRUE(PianoGameManager::Instance->clickByMusicList);
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 102);
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::PianoPrepareView));
  EXPECT_FALSE(ViewManager::IsOpenView(MusicListView::kPath)) << "starting a song hides the list";

  // Back on the list with the argument of a started song: its album and preview are current.
  ViewManager::HideView(ViewType::PianoPrepareView);
  ViewManager::HideView(ViewType::PianoGameView);
  // Level 203 belongs to album 102, which is why the list opens on that album although 101 was
  // shown before. The true argument makes the current song count instead of the newest one.
  PianoGameManager::Instance->SetNowSongLevelId(203);
  Open(std::make_shared<BoolArg>(true));
  EXPECT_EQ(view->ChangeAlbumId(), 102);
  EXPECT_EQ(view->nowPlayingId, 203);
}

TEST_F(SongListView, AlbumShownBeforeInTheSameOpeningKeepsItsScrollPosition) {
  Open();
  engine::RectTransform* content = view->uiList->RectTransform();
  // The furthest the list can scroll is its content height less the visible height. 300 has to lie
  // within it, or the position would not hold.
  const float end = view->uiList->contentSize().y - view->uiList->ViewPortSize().y;
  ASSERT_GT(end, 300) << "the songs of album 101 overflow the list";
  content->set_anchoredPosition({content->anchoredPosition().x, 300});
  // Lets the view run with the new position before the album changes.
  Settle(2);
  SelectAlbum(102);
  SelectAlbum(101);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 0.5f) << "restored within the opening";

  // Hidden and opened again: the list goes to the current preview (101, the first song) instead.
  ViewManager::HideView(MusicListView::kPath);
  Settle(2);
  Open();
  EXPECT_EQ(view->nowPlayingId, 101);
  // The resting place of the first item is the top padding, not 0.
  EXPECT_NEAR(content->anchoredPosition().y, view->uiList->Padding.Top, 0.5f) << "at the first song, not at 300";
}

TEST_F(SongListView, LeaderboardAlbumTabStandsOutWhileItsAlbumIsSelected) {
  Open();
  engine::GameObject* tab = engine::GameObject::Create("AlbumTab", view->transform());
  // The picture and the disc are in place before AlbumItemRank is added. The test passes neither
  // to it, so the component has to find them by itself.
  tab->AddComponent<engine::Image>();
  engine::GameObject* disc = engine::GameObject::Create("Disc", tab->transform());
  auto* rotation = disc->AddComponent<SelfRotation>();
  auto* rank = tab->AddComponent<AlbumItemRank>();
  rank->SetData(102);
  ASSERT_TRUE(rank->coverImage->sprite()) << "the album's record sprite";
  // Album 101 is selected after opening, so the tab of 102 starts at normal size with its disc
  // still.
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1);
  EXPECT_FALSE(rotation->rotate_switch);
  SelectAlbum(102);
  // This tab was made by hand and is not part of the view's own list, so the test sends the change
  // event that it reacts to.
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(true));
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1.1f);
  EXPECT_TRUE(rotation->rotate_switch);
}

TEST_F(SongListView, SongsOfALockedAlbumCannotBeBought) {
  Open();
  SelectAlbum(102);
  // A fresh profile has album 102 locked. Its songs then offer neither the cash nor the ad button,
  // whatever the balance, and are dimmed by a mask of alpha 0.4.
  MusicItem* item = ItemOf(202);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->cashBtn->activeSelf());
  EXPECT_FALSE(item->adBtn->activeSelf());
  EXPECT_NEAR(item->unlockMask->color().a, 0.4f, 1e-4f);
}

}  // namespace
