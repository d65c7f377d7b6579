#pragma once
// A start scene for play tests: the view scene with audio and the play state, the play view opened
// on a level, charts and silent songs handed in directly (or loaded from the generated catalogue),
// and helpers that find the live tiles and press them at a chosen moment.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderClick.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace playtest {

// One chart event as the chart file has it (time in ms, before the reader's shift).
struct Note {
  int time;
  const char* key;
};

inline std::string ChartJson(const std::vector<Note>& notes) {
  std::string out = "[";
  for (size_t i = 0; i < notes.size(); ++i) {
    if (i) out += ",";
    out += "{\"time\":" + std::to_string(notes[i].time) + ",\"pressKey\":\"" + notes[i].key +
           "\",\"index\":0,\"style\":0,\"line\":0}";
  }
  return out + "]";
}

// `seconds` of silence.
inline engine::AudioClipPtr Silence(float seconds) {
  int frames = static_cast<int>(seconds * 44100);
  return engine::AudioClip::Create("silence", std::vector<float>(static_cast<size_t>(frames) * 2, 0.f), 2, 44100);
}

struct PlayScene : viewtest::ViewScene {
  PianoGameView* view = nullptr;
  int nextPointer = 1;

  PlayScene() {
    engine::Log::SetEcho(false);
    AudioManager::Init();
    PianoGameManager::Init();
    SliderManager::Instance->random.seed(7);
  }
  ~PlayScene() { engine::Log::SetEcho(true); }

  static PianoGameManager& State() { return *PianoGameManager::Instance; }
  static StarLinePanel& Bar() { return *StarLinePanel::Instance; }
  engine::AudioSource* Music() { return AudioManager::inst->backMusic.Get(); }

  // Builds the song catalogue from the tables and the generated songs.
  void BuildCatalogue() {
    MusicManager::Init();
    for (int i = 0; i < 600 && !MusicManager::Instance().musicInfoSuccess; ++i) Step();
    ASSERT_TRUE(MusicManager::Instance().musicInfoSuccess);
  }

  // Opens the play view on `level` (no prepare overlay).
  PianoGameView* Open(int level, PianoGameMode mode = PianoGameMode::Main) {
    State().SetNowSongLevelId(level);
    State().PianoGameMode = mode;
    ViewManager::OpenView(PianoGameView::kPath);
    view = PianoGameView::Instance;
    EXPECT_NE(view, nullptr);
    Step(2);
    return view;
  }
  // Hands the view a chart and a silent song, as the loaders would.
  void Load(const std::vector<Note>& notes, float songSeconds) {
    view->SetJson(ChartJson(notes));
    view->SetClip(Silence(songSeconds));
  }
  // What the prepare overlay's start does in the end: the judgement line in place, the interface shown.
  void Start() {
    ASSERT_TRUE(view->CheckCouldStart());
    view->decisionLine->set_anchoredPosition({0, view->decisionLinePosY});
    if (view->InGameUI) view->InGameUI->alpha = 1;
    view->OnPlaying(-1);
  }

  // The tiles in play (on the layer, visible), oldest first.
  std::vector<SliderClick*> Tiles() {
    std::vector<SliderClick*> out;
    for (engine::Transform* t : view->sliderGroup->children())
      if (auto* s = t->gameObject()->GetComponent<SliderClick>(); s && t->gameObject()->activeSelf() && s->isVisible)
        out.push_back(s);
    return out;
  }
  // A tile's height above the view's bottom, as the judgement reads it.
  float Pos(SliderClick* s) { return s->transform()->localPosition().y + view->sliderGroup->anchoredPosition().y; }
  // Distance from the judgement's ideal point.
  float Distance(SliderClick* s) { return std::fabs(Pos(s) - view->decisionLinePosY - 0.25f * view->sliderHeight); }
  engine::Vector2 Screen(SliderClick* s) {
    engine::Vector3 p = s->transform()->position();
    return {p.x, p.y};
  }
  // Presses a tile with a fresh finger; the press is judged at the start of the next frame.
  int Press(SliderClick* s) {
    int id = nextPointer++;
    engine::Input::InjectPointerDown(id, Screen(s));
    return id;
  }
  void Release(int id, engine::Vector2 at) { engine::Input::InjectPointerUp(id, at); }
  float MusicTime() { return Music()->time(); }
};

}  // namespace playtest
