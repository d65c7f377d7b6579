#pragma once
#include <string>
#include <unordered_map>

#include "Main/SoundEffectName.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween.h"

// The owner of the game's two shared audio sources: the music source (loading music, chapter themes,
// song previews, the songs of the play) and the effect source (one-shot sound effects). Looping or
// long sounds go to pooled "Prefab/Sound" objects. It also swaps a chapter's theme in while a
// leaderboard is open, puts the replaced music back afterwards, and fades the music volume.
class AudioManager {
 public:
  static AudioManager* inst;  // set by Init; lives as long as the engine

  engine::Ref<engine::AudioSource> backMusic;
  engine::Ref<engine::AudioSource> effectMusic;
  float soundVolume = 1;
  std::string defaultBgm = "Audio/BackMusic/C1 BGM.mp3";
  engine::AudioClipPtr clip;  // the music the last theme swap replaced, or none
  float timeClip = 0;         // and its position in seconds
  engine::Tween volumeTw;
  std::unordered_map<std::string, engine::AudioClipPtr> effectClips;

  // Creates the manager and its two sources; the default music follows the task chapter.
  static void Init();
  // Starts the loading music (looping) once its clip has loaded.
  static void PlayInLaunch();

  void PlayOneShot(SoundEffectName soundName, float vol);
  engine::AudioClipPtr GetClipByEnum(SoundEffectName soundName);

  // Pooled sounds: the sound object, or null when the effect has no clip.
  engine::GameObject* PlaySound(SoundEffectName name, bool loop);
  engine::GameObject* PlaySound(engine::AudioClipPtr clip, bool loop);
  void PlaySound(const std::string& clipName);
  // Loops a pooled sound; it goes back to the pool after `time` seconds when `time` >= 0.
  engine::GameObject* PlayLoopSound(engine::AudioClipPtr clip, float time);
  engine::GameObject* PlayLoopSound(SoundEffectName name, float time);
  // Fades the effect source out in 0.1 s, then stops it.
  void StopEffectMusic();

  // Plays chapter `roomID`'s theme looping, remembering what it replaced.
  void PlayerBackMusicRank(int roomID);
  // Pauses the music and puts the remembered music back at its position.
  void PauseBackMusicHideRank();

  void PlayBackMusic(engine::AudioClipPtr clip, bool loop, float vol);
  // By addressable key / by built-in path; "" is defaultBgm. A clip of the same name already set is
  // left as it is (also when paused).
  void PlayBackMusic(const std::string& clipName, bool loop);
  void PlayBackMusicResources(const std::string& clipName, bool loop);
  void PauseBackMusic();
  void ContinueBackMusic();
  void RollBackMusic(float t);
  float GetBackMusicPlayTime();
  void SetBgmLoop(bool loop);
  void SetSoundVolume(float v);
  void SetBackMusicVolume(float v);
  void SetBackMusicVolume(float v, float time);

  // Theme paths: chapter 101's built-in theme, the other chapters' addressable ones.
  static std::string ChapterThemePath(int chapter);
  static constexpr const char* kChapterOneTheme = "Audio/BackMusic/C1_BGM";
  static constexpr const char* kLaunchMusic = "Audio/C1_BGM";

 private:
  static engine::Coroutine LaunchMusic();
  // Steps 3 and 4 of a theme swap: keep a playing clip of the same name, else remember and switch.
  void SwapTheme(engine::AudioClipPtr next);
  void PlayNamed(engine::AudioClipPtr loaded, bool loop);
  engine::GameObject* PooledSound(engine::AudioClipPtr clip, bool loop, float recycleAfter);
};
