/*
 * Runs AudioManager against real clips and the engine's mixer, stepping time by hand. One source
 * carries the music and another the one-shot effects, while separate pooled objects carry sounds
 * that need their own life. The tests observe clip, position and volume of the sources and the
 * number of mixer voices after a known number of frames. Much of it is about state that outlives a
 * call: the remembered clip and its time, running fades, the clip cache and the pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Main/AudioManager.h"
#include "Main/SoundEffectName.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using engine::AudioSource;

namespace {
// With this step frame counts convert directly to time: 60 frames are one second, 30 are half a
// second.
constexpr double kFrame = 1.0 / 60.0;

// The manager over the generated sounds (tools/sfxgen) with a fresh data folder.
class Audio : public ::testing::Test {
 protected:
  // The coroutine object and the pool are in place before the manager is initialised, and inst is
  // read only after Init. A failed ASSERT here makes the framework skip the test body, so the
  // tests can use both sources without checking them.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    ObjectPool::Init();
    AudioManager::Init();
    am = AudioManager::inst;
    ASSERT_NE(am, nullptr);
    ASSERT_TRUE(am->backMusic && am->effectMusic);
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  AudioSource* music() { return am->backMusic.Get(); }
  AudioSource* effects() { return am->effectMusic.Get(); }
  // Uses a placeholder when no clip is set, so a failed comparison prints a name instead of
  // dereferencing null.
  std::string musicName() { return music()->clip() ? music()->clip()->name() : "(none)"; }
  int voices() { return engine::AudioMixer::Current()->voiceCount(); }

  engine::Engine eng;
  TempDataDir data;
  AudioManager* am = nullptr;
};
}  // namespace

// The enum value becomes a two-digit prefix: 9 gives 09 and 10 stays 10. Value 15 is not in the
// table and has no name.
TEST(SoundEffectNames, FileNamesPadSmallValues) {
  EXPECT_EQ(SoundEffectFile(SoundEffectName::失败红色琴键), "Audio/Effect/09_失败红色琴键");
  EXPECT_EQ(SoundEffectFile(SoundEffectName::金币获得), "Audio/Effect/10_金币获得");
  EXPECT_EQ(SoundEffectFile(SoundEffectName::点击音效), "Audio/Effect/01_点击音效");
  EXPECT_EQ(SoundEffectFile(SoundEffectName::房间打扫), "Audio/Effect/22_房间打扫");
  EXPECT_EQ(SoundEffectNameOf(static_cast<SoundEffectName>(15)), "");
}

// Walks the whole effect table, so a new entry without a sound file fails here. A new entry also
// changes the expected count of 25.
TEST_F(Audio, EveryEffectHasAClipAndEachLoadsOnce) {
  int count = 0;
  for (const auto& e : kSoundEffects) {
    if (e.value == SoundEffectName::不播放) continue;
    SCOPED_TRACE(std::string(e.name));
    engine::AudioClipPtr c = am->GetClipByEnum(e.value);
    ASSERT_TRUE(c);
    EXPECT_GT(c->length(), 0.02f);
    EXPECT_LT(c->length(), 4.f);
    // Comparing the pointers shows that the second request returned the same clip object and did
    // not load another.
    EXPECT_EQ(am->GetClipByEnum(e.value), c);  // served from effectClips
    ++count;
  }
  EXPECT_EQ(count, 25);
  EXPECT_EQ(am->effectClips.size(), 25u);
  EXPECT_FALSE(am->GetClipByEnum(SoundEffectName::不播放));
}

// Value 不播放 starts no voice. Two one-shots give two voices because the second does not cut off the
// first.
TEST_F(Audio, OneShotsOverlapOnTheEffectSourceAndNothingPlaysForValueZeroOrWhenSwitchedOff) {
  am->PlayOneShot(SoundEffectName::不播放, 1);
  EXPECT_EQ(voices(), 0);
  am->PlayOneShot(SoundEffectName::点击音效, 1);
  am->PlayOneShot(SoundEffectName::金币获得, 1);
  EXPECT_EQ(voices(), 2);
  EXPECT_EQ(effects()->volume(), 1.f);
  // One second is longer than both sounds, so their voices are gone by themselves.
  eng.StepFrames(60, kFrame);
  EXPECT_EQ(voices(), 0);

  // The switch is read at each call: it silences PlayOneShot, makes PlaySound return null, and
  // works again as soon as it is turned back on.
  engine::PlayerPrefs::SetBool("isEffect", false);
  am->PlayOneShot(SoundEffectName::点击音效, 1);
  EXPECT_EQ(voices(), 0);
  EXPECT_EQ(am->PlaySound(SoundEffectName::点击音效, false), nullptr);
  engine::PlayerPrefs::SetBool("isEffect", true);
  EXPECT_NE(am->PlaySound(SoundEffectName::点击音效, false), nullptr);
}

TEST_F(Audio, StopEffectMusicFadesOutAndTheNextOneShotRestoresTheVolume) {
  am->PlayOneShot(SoundEffectName::欢呼声, 1);
  am->StopEffectMusic();
  // After 0.05 s the fade is still running and the voice still counts; after 7 frames, about 0.12
  // s, the volume is 0 and the source has stopped.
  eng.StepFrames(3, kFrame);
  EXPECT_GT(effects()->volume(), 0.f);
  EXPECT_EQ(voices(), 1);
  eng.StepFrames(4, kFrame);
  EXPECT_EQ(effects()->volume(), 0.f);
  EXPECT_EQ(voices(), 0);
  // A one-shot during a fade first finishes the fade (which stops the source), then plays.
  am->PlayOneShot(SoundEffectName::欢呼声, 1);
  am->StopEffectMusic();
  eng.StepFrames(2, kFrame);
  am->PlayOneShot(SoundEffectName::点击音效, 0.7f);
  EXPECT_EQ(voices(), 1);
  EXPECT_FLOAT_EQ(effects()->volume(), 0.7f);
  // Stepping on shows that no part of the old fade is left to pull the new volume down.
  eng.StepFrames(10, kFrame);
  EXPECT_FLOAT_EQ(effects()->volume(), 0.7f);
}

// The names are searched for as part of the clip name, not compared whole. Chapter 101 comes last
// so that it too has to replace another theme.
TEST_F(Audio, ChapterThemesComeFromBuiltInAndAddressableContent) {
  const std::pair<int, std::string> cases[] = {{102, "C2 BGM"}, {103, "C3 BGM"}, {101, "C1_BGM"}};
  for (const auto& [chapter, name] : cases) {
    SCOPED_TRACE(chapter);
    am->PlayerBackMusicRank(chapter);
    EXPECT_NE(musicName().find(name), std::string::npos) << musicName();
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(music()->loop());
  }
}

// Swapping to a theme stores the running clip and its position in clip and timeClip, here
// bgm_chapter at 1 s. The restore plays it on from there and forgets it, so a second restore has
// nothing to bring back.
TEST_F(Audio, SwapThenRestoreContinuesTheMusicFromWhereItWas) {
  am->PlayBackMusicResources("Audio/BackMusic/bgm_chapter", true);
  eng.StepFrames(60, kFrame);
  am->PlayerBackMusicRank(102);
  EXPECT_NE(musicName().find("C2 BGM"), std::string::npos);
  ASSERT_TRUE(am->clip);
  EXPECT_EQ(am->clip->name(), "bgm_chapter");
  EXPECT_NEAR(am->timeClip, 1.f, 0.01f);
  eng.StepFrames(30, kFrame);
  // Were this second call to store the current music again, the theme would overwrite bgm_chapter
  // and the restore would bring back the wrong clip.
  am->PlayerBackMusicRank(102);  // already playing: nothing changes, the remembered clip stays
  EXPECT_EQ(am->clip->name(), "bgm_chapter");
  EXPECT_NEAR(music()->time(), 0.5f, 0.01f);

  am->PauseBackMusicHideRank();
  EXPECT_EQ(musicName(), "bgm_chapter");
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_NEAR(music()->time(), 1.f, 0.01f);
  EXPECT_FALSE(am->clip);
  am->PauseBackMusicHideRank();  // nothing remembered: only pauses
  EXPECT_EQ(musicName(), "bgm_chapter");
  EXPECT_FALSE(music()->isPlaying());
}

// The repeat call is ignored only while the theme is playing. A paused theme goes through the full
// swap, so the remembered clip and the playing one are the same.
TEST_F(Audio, SwappingToAPausedThemeStartsItAgainAndRemembersIt) {
  am->PlayerBackMusicRank(103);
  eng.StepFrames(30, kFrame);
  am->PauseBackMusic();
  am->PlayerBackMusicRank(103);
  EXPECT_TRUE(music()->isPlaying());
  ASSERT_TRUE(am->clip);
  EXPECT_EQ(am->clip, music()->clip());
}

// Unlike the chapter swap, playing by name compares the clip alone. A paused clip stays paused at
// 0.5 s, and ContinueBackMusic is needed to hear it again.
TEST_F(Audio, MusicByNameIsNotRestartedWhenAlreadySetEvenWhilePaused) {
  am->PlayBackMusicResources("Audio/BackMusic/bgm_chapter", false);
  eng.StepFrames(30, kFrame);
  am->PauseBackMusic();
  am->PlayBackMusicResources("Audio/BackMusic/bgm_chapter", true);
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_NEAR(music()->time(), 0.5f, 0.01f);
  EXPECT_TRUE(music()->loop());  // the loop flag and volume are still applied
  am->ContinueBackMusic();
  EXPECT_TRUE(music()->isPlaying());
}

// The default is chosen during Init from the stored chapter, so a new chapter takes effect after
// another Init, and inst is fetched again because of it.
TEST_F(Audio, DefaultMusicFollowsTheTaskChapter) {
  EXPECT_EQ(am->defaultBgm, "Audio/BackMusic/C1 BGM.mp3");
  am->PlayBackMusicResources("", true);
  EXPECT_EQ(musicName(), "C1 BGM");
  engine::SecurePrefs::SetInt("taskChapter", 103);
  AudioManager::Init();
  am = AudioManager::inst;
  EXPECT_EQ(am->defaultBgm, "Chapter103/Other/C3 BGM.mp3");
  am->PlayBackMusic("", true);
  EXPECT_NE(musicName().find("C3 BGM"), std::string::npos);
}

TEST_F(Audio, LaunchMusicLoadsInTheBackgroundAndPlaysOnAsChapterOnesTheme) {
  AudioManager::PlayInLaunch();
  EXPECT_FALSE(music()->isPlaying());
  // The clip loads on a worker thread. Waiting for the workers and then stepping lets the main
  // loop take over the result, without depending on how fast the machine is.
  eng.workers().WaitIdle();
  eng.StepFrames(2, kFrame);
  EXPECT_EQ(musicName(), "C1_BGM");
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_TRUE(music()->loop());
  eng.StepFrames(60, kFrame);
  am->PlayerBackMusicRank(101);  // the same name is playing: it plays on
  // The tolerance is wider than elsewhere because the music may have started in either of the two
  // frames before.
  EXPECT_NEAR(music()->time(), 1.f, 0.05f);
}

// Each sound gets an object of its own from the pool. The one-shot returns when its clip ends, the
// looped one after the 2 s it was given.
TEST_F(Audio, PooledSoundsGoBackToThePool) {
  engine::GameObject* once = am->PlaySound(SoundEffectName::金币收集, false);
  ASSERT_NE(once, nullptr);
  AudioSource* src = once->GetComponent<AudioSource>();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(src->loop());
  engine::GameObject* looped = am->PlayLoopSound(SoundEffectName::警告声, 2.f);
  ASSERT_NE(looped, nullptr);
  EXPECT_TRUE(looped->GetComponent<AudioSource>()->loop());
  eng.StepFrames(30, kFrame);  // past the coin sound
  // Going back to the pool deactivates the object but does not destroy it, so the pointer can
  // still be used here.
  EXPECT_FALSE(once->activeSelf());
  EXPECT_TRUE(looped->activeSelf());
  // 125 frames in all are 2.08 s, just past the looped sound's time.
  eng.StepFrames(95, kFrame);
  EXPECT_FALSE(looped->activeSelf());
  EXPECT_EQ(voices(), 0);
  EXPECT_EQ(ObjectPool::IdleCount("Prefab/Sound"), 2u);
}

TEST_F(Audio, VolumeFadesReplaceEachOtherWithoutJumping) {
  am->PlayBackMusicResources("Audio/BackMusic/bgm_chapter", true);
  am->SetBackMusicVolume(0.5f, 0.3f);
  // 9 frames are half of the 0.3 s fade, so the volume lies between the two ends.
  eng.StepFrames(9, kFrame);
  float mid = music()->volume();
  EXPECT_LT(mid, 1.f);
  EXPECT_GT(mid, 0.5f);
  am->SetBackMusicVolume(1.f, 0.3f);  // the first fade stops where it is
  eng.Step(kFrame);
  // Had the first fade been completed instead of stopped, the volume would have dropped to 0.5
  // here.
  EXPECT_GE(music()->volume(), mid);
  eng.StepFrames(20, kFrame);
  EXPECT_FLOAT_EQ(music()->volume(), 1.f);
}

// The countdown effect serves as music here. Two seconds played less 0.5 gives 1.5, and going back
// 5 s from there stops at the start instead of turning negative.
TEST_F(Audio, PlayTimeAndRollBack) {
  am->PlayBackMusic(am->GetClipByEnum(SoundEffectName::暂停后321倒计时), false, 0.8f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
  eng.StepFrames(120, kFrame);
  EXPECT_NEAR(am->GetBackMusicPlayTime(), 2.f, 0.01f);
  am->RollBackMusic(0.5f);
  EXPECT_NEAR(am->GetBackMusicPlayTime(), 1.5f, 0.01f);
  am->RollBackMusic(5.f);
  EXPECT_NEAR(am->GetBackMusicPlayTime(), 0.f, 0.01f);
}
