/*
 * Builds each sound effect by adding tones, plucked notes, noise and bells to a fresh Pcm at
 * chosen start times. MakeEffect picks the recipe for a name and passes the result through
 * Normalize, then Declick, so the recipes set only pitch, timing and relative loudness. Layers
 * with the same start time sound together, and a later layer often starts where an earlier one
 * ends, so changing one time usually means moving its neighbours. The recipes share no state.
 */
#include "effects.h"

#include <cmath>

namespace sfx {

namespace {
// Note numbers: 60 is middle C.
constexpr int C4 = 60, E4 = 64, F4 = 65, G4 = 67, A4 = 69, C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83,
              C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, B6 = 95, C7 = 96, D7 = 98, E7 = 100;

double Hz(int n) { return MidiToHz(n); }

// The envelope of a short note: the second Env value stays 0 and `len` goes into the third.
Env Blip(double len, double decay = 0) { return Env{0.002, 0, len, decay}; }

// A bell: a sine with an inharmonic partial, long decay.
void Bell(Pcm& p, double at, int note, double amp, double len = 0.35) {
  AddTone(p, at, Hz(note), Hz(note), Wave::Sine, amp, Env{0.002, 0, len, len / 3});
  // 2.76 is not a whole multiple, which makes the tone metallic. The partial is quieter and dies
  // sooner: with len 0.35 it gets 0.21, and half the main tone's decay value.
  AddTone(p, at, Hz(note) * 2.76, Hz(note) * 2.76, Wave::Sine, amp * 0.3, Env{0.002, 0, len * 0.6, len / 6});
}

Pcm Click() {
  Pcm p;
  AddTone(p, 0, 1800, 1200, Wave::Triangle, 0.8, Blip(0.04, 0.012));
  AddNoise(p, 0, 0.3, 6000, 3000, Blip(0.012), 1);
  return p;
}

Pcm Sweep(double f0, double f1) {
  Pcm p;
  // The second layer doubles both ends and so stays an octave above: 400 to 900 is joined by 800
  // to 1800. Swapping f0 and f1 turns the opening sound into the leaving one.
  AddTone(p, 0, f0, f1, Wave::Sine, 0.7, Env{0.01, 0.05, 0.08});
  AddTone(p, 0, f0 * 2, f1 * 2, Wave::Triangle, 0.15, Env{0.01, 0.05, 0.08});
  return p;
}

Pcm ClosePopup() {
  Pcm p;
  AddTone(p, 0, Hz(E6), Hz(E6), Wave::Triangle, 0.6, Blip(0.06, 0.03));
  // Starts at 0.06, the length of the first note, so the two notes fall one after the other.
  AddTone(p, 0.06, Hz(C6), Hz(C6), Wave::Triangle, 0.6, Blip(0.08, 0.04));
  return p;
}

Pcm RewardPopup() {
  Pcm p;
  int notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) AddPluck(p, i * 0.07, Hz(notes[i]), 0.5, 0.35, 0.25);
  // 0.28 is the next step of the run (4 * 0.07), so the bell lands in rhythm as its fifth note. A
  // changed spacing must change this too.
  Bell(p, 0.28, C7, 0.25, 0.4);
  return p;
}

Pcm CashFly() {
  Pcm p;
  AddNoise(p, 0, 0.6, 800, 5000, Env{0.05, 0.1, 0.15}, 6);
  AddTone(p, 0.05, 500, 1200, Wave::Sine, 0.15, Env{0.02, 0.1, 0.1});
  return p;
}

Pcm MusicCoinFly() {
  Pcm p;
  int notes[] = {G6, B6, D7, G6, B6};
  // Notes start 0.05 apart but last 0.09, so neighbours overlap into a shimmer.
  for (int i = 0; i < 5; ++i) AddTone(p, i * 0.05, Hz(notes[i]), Hz(notes[i]), Wave::Sine, 0.45, Blip(0.09, 0.04));
  AddNoise(p, 0, 0.15, 3000, 8000, Env{0.02, 0.15, 0.1}, 7);
  return p;
}

Pcm DiamondFly() {
  Pcm p;
  Bell(p, 0, A6, 0.5, 0.3);
  Bell(p, 0.09, E7, 0.45, 0.35);
  AddNoise(p, 0, 0.1, 6000, 9000, Env{0.01, 0.1, 0.15}, 8);
  return p;
}

Pcm MissedKey() {
  Pcm p;
  // The two waves lie about a semitone apart all the way down (130 and 138, then 98 and 104),
  // which gives the rough, wrong-note sound.
  AddTone(p, 0, 130, 98, Wave::Square, 0.45, Env{0.005, 0.12, 0.13});
  AddTone(p, 0, 138, 104, Wave::Saw, 0.25, Env{0.005, 0.12, 0.13});
  return p;
}

Pcm CoinGained() {
  Pcm p;
  AddTone(p, 0, Hz(B5), Hz(B5), Wave::Square, 0.35, Blip(0.07));
  AddTone(p, 0.07, Hz(E6), Hz(E6), Wave::Square, 0.35, Env{0.002, 0.05, 0.15, 0.1});
  return p;
}

Pcm StartButton() {
  Pcm p;
  AddTone(p, 0, 300, 900, Wave::Saw, 0.25, Env{0.005, 0.06, 0.05});
  // All three notes start at 0.1, as a chord while the rising tone ends.
  for (int n : {C5, E5, G5}) AddPluck(p, 0.1, Hz(n), 0.3, 0.25, 0.2);
  return p;
}

Pcm Countdown() {
  Pcm p;
  for (int i = 0; i < 3; ++i) AddTone(p, i * 1.0, Hz(A5), Hz(A5), Wave::Sine, 0.6, Env{0.005, 0.12, 0.1});
  // Beeps at 0, 1 and 2 count down; the one at 3 is an octave higher and longer to mark the
  // restart.
  AddTone(p, 3.0, Hz(A6), Hz(A6), Wave::Sine, 0.6, Env{0.005, 0.25, 0.15});
  return p;
}

Pcm Victory() {
  Pcm p;
  struct N {
    double at;
    int note;
    double len;
  } fanfare[] = {{0, G4, 0.15}, {0.15, C5, 0.15}, {0.3, E5, 0.15}, {0.45, G5, 0.3}, {0.8, E5, 0.15}, {0.95, G5, 0.9}};
  for (auto n : fanfare) {
    // `len` must stay above 0.05 or the second Env value turns negative; the shortest note, 0.15,
    // gives 0.1.
    AddTone(p, n.at, Hz(n.note), Hz(n.note), Wave::Saw, 0.22, Env{0.02, n.len - 0.05, 0.12});
    AddTone(p, n.at, Hz(n.note), Hz(n.note), Wave::Square, 0.12, Env{0.02, n.len - 0.05, 0.12});
  }
  // The chord enters at 0.95 together with the last fanfare note.
  for (int n : {C4, E4, G4}) AddPluck(p, 0.95, Hz(n), 0.25, 0.9, 0.6);
  return p;
}

Pcm Failure() {
  Pcm p;
  // 66 is the semitone between F4 and G4, which has no constant here; the line falls 67, 66, 65,
  // 64.
  int notes[] = {G4, 66, F4, E4};
  for (int i = 0; i < 4; ++i) {
    double len = i == 3 ? 0.8 : 0.3;
    double f = Hz(notes[i]);
    // Only the last note is longer and bends down, to 0.94 of its pitch, about a semitone.
    AddTone(p, i * 0.32, f, i == 3 ? f * 0.94 : f, Wave::Saw, 0.3, Env{0.03, len - 0.1, 0.1});
  }
  return p;
}

Pcm RewardDoubled() {
  Pcm p;
  int notes[] = {C5, G5, C6, G6, C7};
  for (int i = 0; i < 5; ++i) AddPluck(p, i * 0.08, Hz(notes[i]), 0.45, 0.3, 0.2);
  Bell(p, 0.4, E7, 0.3, 0.3);
  return p;
}

Pcm FeatureUnlocked() {
  Pcm p;
  int run[] = {C5, D5, E5, G5, A5, C6, D6, E6, G6, A6, C7};
  // The bound 11 must match the length of `run`. The last note starts at 0.35, just ahead of the
  // bell at 0.4.
  for (int i = 0; i < 11; ++i) AddTone(p, i * 0.035, Hz(run[i]), Hz(run[i]), Wave::Sine, 0.35, Blip(0.25, 0.12));
  AddNoise(p, 0.3, 0.12, 5000, 10000, Env{0.1, 0.2, 0.3}, 17);
  Bell(p, 0.4, C7, 0.35, 0.5);
  return p;
}

Pcm RoomCleaning() {
  Pcm p;
  // Three strokes at 0, 0.25 and 0.5; the Env values add up to 0.25, so each ends as the next
  // begins, and the bell follows at 0.75.
  for (int i = 0; i < 3; ++i) AddNoise(p, i * 0.25, 0.7, 1500, 4000, Env{0.08, 0.05, 0.12}, 22 + uint32_t(i));
  Bell(p, 0.75, E7, 0.3, 0.3);
  return p;
}

Pcm SignIn() {
  Pcm p;
  Bell(p, 0, E6, 0.4);
  Bell(p, 0.1, G6, 0.4);
  Bell(p, 0.2, C7, 0.45, 0.5);
  return p;
}

Pcm Entrance() {
  Pcm p;
  struct N {
    double at;
    int note;
    double len;
  } tune[] = {{0, C5, 0.2},   {0.2, E5, 0.2}, {0.4, G5, 0.2}, {0.6, A5, 0.4},
              {1.0, G5, 0.2}, {1.2, E5, 0.2}, {1.4, G5, 0.6}};
  for (auto n : tune) AddPluck(p, n.at, Hz(n.note), 0.45, n.len + 0.1, 0.35);
  // The bass alternates C and G an octave below the constants, at 0, 0.5, 1 and 1.5, under a
  // melody whose last note starts at 1.4.
  for (int i = 0; i < 4; ++i) AddPluck(p, i * 0.5, Hz(i % 2 ? G4 - 12 : C4 - 12), 0.35, 0.45, 0.3);
  return p;
}

// Six overlapping noise layers make the crowd. The claps get an uneven beat from (i % 3) * 0.02:
// they start at 0.05, 0.16, 0.27, then 0.32.
Pcm Cheering() {
  Pcm p;
  for (int i = 0; i < 6; ++i) AddNoise(p, i * 0.12, 0.35, 700 + 150 * i, 2200, Env{0.15, 0.5, 0.5}, 25 + uint32_t(i));
  // a shimmer of claps
  for (int i = 0; i < 14; ++i)
    AddNoise(p, 0.05 + i * 0.09 + (i % 3) * 0.02, 0.3, 3000, 2000, Blip(0.03), 90 + uint32_t(i));
  return p;
}

Pcm Lights() {
  Pcm p;
  AddNoise(p, 0, 0.5, 5000, 2000, Blip(0.02), 26);
  AddTone(p, 0.01, 120, 120, Wave::Saw, 0.25, Env{0.02, 0.25, 0.1});
  AddTone(p, 0.01, 240, 240, Wave::Sine, 0.15, Env{0.02, 0.25, 0.1});
  return p;
}

Pcm SelectedLight() {
  Pcm p;
  AddTone(p, 0, 1200, 1200, Wave::Sine, 0.5, Blip(0.25, 0.08));
  AddTone(p, 0, 1800, 1800, Wave::Sine, 0.3, Blip(0.2, 0.06));
  return p;
}

Pcm Warning() {
  Pcm p;
  for (int i = 0; i < 3; ++i) {
    // The Env values add up to 0.145, just under the 0.15 step, so the high and low tones
    // alternate without overlapping.
    AddTone(p, i * 0.3, 700, 700, Wave::Square, 0.35, Env{0.005, 0.13, 0.01});
    AddTone(p, i * 0.3 + 0.15, 500, 500, Wave::Square, 0.35, Env{0.005, 0.13, 0.01});
  }
  return p;
}

Pcm CoinCollect() {
  Pcm p;
  AddTone(p, 0, Hz(E7), Hz(E7), Wave::Sine, 0.6, Blip(0.12, 0.04));
  AddTone(p, 0, Hz(B6), Hz(B6), Wave::Triangle, 0.2, Blip(0.05));
  return p;
}

Pcm SettlementTransition() {
  Pcm p;
  // Noise and tone swell together for 0.4; the bell enters at 0.5, where their last Env value, the
  // fade, begins.
  AddNoise(p, 0, 0.5, 300, 6000, Env{0.4, 0.1, 0.2}, 30);
  AddTone(p, 0, 200, 1600, Wave::Sine, 0.3, Env{0.4, 0.1, 0.2});
  Bell(p, 0.5, C7, 0.3, 0.3);
  return p;
}
}  // namespace

Pcm MakeEffect(SoundEffectName name) {
  Pcm p;
  switch (name) {
    case SoundEffectName::不播放:
      // Returns before Normalize and Declick, so the result has no samples at all.
      return p;
    case SoundEffectName::点击音效:
      p = Click();
      break;
    case SoundEffectName::打开页面音效:
      p = Sweep(400, 900);
      break;
    case SoundEffectName::退出页面音效:
      p = Sweep(900, 400);
      break;
    case SoundEffectName::关闭普通弹窗音效:
      p = ClosePopup();
      break;
    case SoundEffectName::弹出奖励弹窗音效:
      p = RewardPopup();
      break;
    case SoundEffectName::绿钞移动对换版:
      p = CashFly();
      break;
    case SoundEffectName::音乐币移动对换版:
      p = MusicCoinFly();
      break;
    case SoundEffectName::钻石移动:
      p = DiamondFly();
      break;
    case SoundEffectName::失败红色琴键:
      p = MissedKey();
      break;
    case SoundEffectName::金币获得:
      p = CoinGained();
      break;
    case SoundEffectName::start按钮点击音效:
      p = StartButton();
      break;
    case SoundEffectName::暂停后321倒计时:
      p = Countdown();
      break;
    case SoundEffectName::胜利音效:
      p = Victory();
      break;
    case SoundEffectName::失败音效:
      p = Failure();
      break;
    case SoundEffectName::关卡奖励翻倍:
      p = RewardDoubled();
      break;
    case SoundEffectName::开启新功能:
      p = FeatureUnlocked();
      break;
    case SoundEffectName::房间打扫:
      p = RoomCleaning();
      break;
    case SoundEffectName::签到动效音:
      p = SignIn();
      break;
    case SoundEffectName::出场音乐:
      p = Entrance();
      break;
    case SoundEffectName::欢呼声:
      p = Cheering();
      break;
    case SoundEffectName::灯光:
      p = Lights();
      break;
    case SoundEffectName::选中灯光:
      p = SelectedLight();
      break;
    case SoundEffectName::警告声:
      p = Warning();
      break;
    case SoundEffectName::金币收集:
      p = CoinCollect();
      break;
    case SoundEffectName::结算过渡动效:
      p = SettlementTransition();
      break;
  }
  // Runs once on the finished mix, so an amplitude in a recipe counts against the other layers of
  // that effect.
  Normalize(p, 0.8f);
  Declick(p);
  return p;
}

}  // namespace sfx
