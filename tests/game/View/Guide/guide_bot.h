#pragma once
// A new player who follows the tutorial and nothing else: it taps only the control the guide overlay
// circles (or the overlay's full-screen button), taps dialogues on and picks replies, and plays a song
// when the game puts one before it. It runs on the program fixture of the end-to-end tests and keeps a
// trace of its moves; a road that stops leading (nothing to tap, nothing changing) fails with the
// state the player was left in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Config/GuideConfig.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideView.h"
#include "View/Guide/ReplyView.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementView.h"
#include "View/Reward/GetRewardView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/View/Main/home_road_program.h"

namespace guidetest {

struct GuideRoadTest : hometest::HomeProgramTest {
  std::vector<std::string> trace;  // the bot's moves, in order
  std::vector<int> songs;          // the levels it played
  std::vector<int> forcedRows;     // the forced-click rows it tapped
  int replies = 0;                 // replies chosen so far (they alternate, the second first)
  // Called with each forced-click row just before the bot taps it (a window test looks at pixels).
  std::function<void(int row)> beforeForcedTap;
  // Called with true when the bot starts a song and with false once it has reached its settlement
  // (a window test leaves the song's frames undrawn).
  std::function<void(bool playing)> onSong;

  static GuideManager* Guide() { return GuideManager::inst; }
  static const GuideConfig* CurrentRow() {
    return Guide() && Guide()->Guiding ? GuideConfig::GetConfig(Guide()->currentID) : nullptr;
  }
  static bool InputOpen() { return AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf(); }
  // The guide overlay is open and drawn (the win popup hides it while its panel is expanded).
  static bool OverlayShown() {
    if (!Open(GuideView::kPath) || !GuideView::Inst) return false;
    engine::GameObject* go = GuideView::Inst->gameObject();
    auto* canvas = go->GetComponent<engine::Canvas>();
    return go->activeInHierarchy() && (!canvas || canvas->enabled()) && GuideView::Inst->t_riggui_circle &&
           GuideView::Inst->t_riggui_circle->gameObject()->activeInHierarchy();
  }
  // Where the overlay's circle is: the point the player is told to tap.
  static engine::Vector3 Circled() { return GuideView::Inst->t_riggui_circle->position(); }

  void TapPoint(engine::Vector3 p) {
    engine::Input::InjectPointerDown(1, {p.x, p.y});
    Frame();
    engine::Input::InjectPointerUp(1, {p.x, p.y});
    Frame();
  }

  // What the player sees, for a road that stopped.
  std::string State() const {
    std::ostringstream s;
    s << "open views:";
    for (const std::string& v : ViewManager::openList()) s << " " << v;
    if (GuideManager* g = Guide()) {
      s << "\nguiding " << g->Guiding << ", chain " << g->curGuideHeadID << ", row " << g->currentID << ", queued:";
      for (int head : g->prepareGuide) s << " " << head;
      s << ", main view in front " << ViewManager::IsMainViewFront() << "\ncomplete:";
      for (int head : g->completeGuide.members()) s << " " << head;
    }
    s << "\nunlock shown:";
    for (const char* f : {"daily_bonus", "shop", "mail", "street"})
      s << " " << f << "=" << engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(f), false) << "/"
        << FeatureManager::GetFeatureUnlock(f, false);
    s << "\nbest scores:";
    for (int level = 101; level <= 107; ++level) {
      s << " " << level << "=" << MusicManager::Instance().NormalRecord(level).score();
    }
    s << "\nmusic coins " << Currency::GetAmount(CurrencyID::MusicCoin) << ", cash "
      << Currency::GetAmount(CurrencyID::Cash);
    if (ChapterStarManager* stars = ChapterStarManager::inst) {
      stars->CalculateAllStar();
      s << ", stars " << stars->AllStarsCount;
    }
    if (MainTask* tasks = MainTask::inst) {
      s << "\nchapter " << tasks->chapter << ", open tasks:";
      for (int id : tasks->taskList) s << " " << id;
    }
    s << "\nerrors:";
    for (const auto& e : engine::Log::Recent(400))
      if (e.level == engine::LogLevel::Error) s << "\n  " << e.text;
    s << "\nlast moves:";
    size_t from = trace.size() > 25 ? trace.size() - 25 : 0;
    for (size_t i = from; i < trace.size(); ++i) s << "\n  " << trace[i];
    return s.str();
  }

  // One move when the screen asks for one, else one frame. Returns whether it moved.
  bool Move() {
    if (!InputOpen()) {
      Frame();
      return false;
    }
    // A step needs its frames to settle (the overlay places its circle a frame after it opens;
    // views fade in): the player looks before tapping.
    const std::string seen = Seen();
    if (seen != seen_) {
      seen_ = seen;
      settled_ = 0;
    }
    if (++settled_ < 20) {
      Frame();
      return false;
    }
    if (Open(ReplyView::kPath) && ReplyView::inst) {
      int pick = (replies++ + 1) % 2;
      trace.push_back("reply " + std::to_string(pick) + " at row " + std::to_string(Guide()->currentID));
      TapAt(ReplyView::inst->transform()->Find("select" + std::to_string(pick)));
      return Moved();
    }
    if (Open(DialogueView::kPath) && DialogueView::inst && DialogueView::inst->gameObject()->activeInHierarchy()) {
      trace.push_back("dialogue at row " + std::to_string(Guide() ? Guide()->currentID : 0));
      TapAt(DialogueView::inst->transform()->Find("panel/bg"));
      return Moved();
    }
    const GuideConfig* row = CurrentRow();
    if (row && row->eventType == "force_click_button" && OverlayShown()) {
      trace.push_back("tap row " + std::to_string(row->id) + " (" + row->eventArg + ") coins " +
                      std::to_string(Currency::GetAmount(CurrencyID::MusicCoin)));
      if (std::count(forcedRows.begin(), forcedRows.end(), row->id) >= 6) {
        ADD_FAILURE() << "row " << row->id << " tapped six times without effect\n" << State();
        return false;
      }
      forcedRows.push_back(row->id);
      if (row->eventArg.rfind("GetRewardView/", 0) == 0)
        if (auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath)))
          trace.push_back("reward " + reward->showBy);
      if (beforeForcedTap) beforeForcedTap(row->id);
      TapPoint(Circled());
      return Moved();
    }
    if (!row && Open(PianoPrepareView::kPath) && PianoPrepareView::Instance && !Open(ViewType::SettlementView)) {
      int level = PianoGameManager::Instance->NowSongLevelId();
      trace.push_back("song " + std::to_string(level));
      songs.push_back(level);
      bot = playtest::PlayBot();
      PressStart();
      if (onSong) onSong(true);
      if (!HasFatalFailure()) PlayToSettlement();
      if (onSong) onSong(false);
      Frames(120);
      trace.push_back("  won with " + std::to_string(Currency::GetAmount(CurrencyID::MusicCoin)) + " music coins");
      return Moved();
    }
    Frame();
    return false;
  }

  // Moves until `done`, failing when the road stops leading for `stallSeconds` of game time.
  void Follow(const std::function<bool()>& done, int maxFrames, int stallSeconds = 40) {
    int still = 0;
    for (int i = 0; i < maxFrames && !done(); ++i) {
      if (Move()) {
        still = 0;
      } else if (++still > stallSeconds * 60) {
        FAIL() << "the tutorial stopped leading\n" << State();
      }
      if (HasFailure()) FAIL() << State();
    }
    ASSERT_TRUE(done()) << "out of frames\n" << State();
  }

 private:
  bool Moved() {
    seen_.clear();
    return true;
  }
  // A digest of what is on screen: open views, the running row, the dialogue's line.
  static std::string Seen() {
    std::string s;
    for (const std::string& v : ViewManager::openList()) s += v + ";";
    if (GuideManager* g = Guide()) s += std::to_string(g->Guiding) + ":" + std::to_string(g->currentID);
    if (DialogueView::inst) s += ":" + std::to_string(DialogueView::inst->wordIndex);
    return s;
  }
  std::string seen_;
  int settled_ = 0;
};

}  // namespace guidetest
