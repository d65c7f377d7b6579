/*
 * Plays music on one long-lived source, short effects on a second, and other sounds on pooled
 * objects. Init creates the manager and both sources and has to run before inst is used. Named
 * effects are resolved to clips through a cache, and a null clip means silence. Theme swaps store
 * the replaced clip and its position in clip and timeClip, which PauseBackMusicHideRank later
 * consumes; the other music calls leave that pair alone. The sources are held by Ref, so methods
 * fetch them anew and do nothing when one is gone.
 */
#include "Main/AudioManager.h"

#include <algorithm>
#include <filesystem>

#include "Base/AppManager.h"
#include "Base/AssetKinds.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Main/AudioClipAssets.h"
#include "Tool/SelfRecycle.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/loop/routine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/tweens.h"

AudioManager* AudioManager::inst = nullptr;

namespace {
constexpr const char* kSoundTemplate = "Prefab/Sound";
constexpr const char* kMusicTemplate = "Prefab/BackMusic";

// AppManager.IsSoundEffect: the plain flag "isEffect" (default on), refreshing the root's field.
bool SoundEffectsOn() {
  // Reading the flag on every call lets a changed setting apply to the next sound.
  bool on = engine::PlayerPrefs::GetBool("isEffect", true);
  if (AppManager::inst) AppManager::inst->isEffect = on;
  return on;
}

// Compares names rather than pointers, so two loads of one file count as equal. Null matches
// nothing, not even another null.
bool SameName(const engine::AudioClipPtr& a, const engine::AudioClipPtr& b) { return a && b && a->name() == b->name(); }

}  // namespace

void AudioManager::Init() {
  engine::EngineOwned<AudioManager, &AudioManager::inst>::Make();
  inst->soundVolume = 1;
  int chapter = engine::SecurePrefs::GetInt("taskChapter", 101);
  // Any chapter but 101 yields an addressable key: 102 gives "Chapter102/Other/C2 BGM.mp3".
  inst->defaultBgm = chapter == 101 ? "Audio/BackMusic/C1 BGM.mp3" : ChapterThemePath(chapter);
  engine::GameObject* music = AssetManager::InstPrefabResources(kMusicTemplate, nullptr);
  engine::GameObject* effects = AssetManager::InstPrefabResources(kMusicTemplate, nullptr);
  if (music) inst->backMusic = music->GetComponent<engine::AudioSource>();
  if (effects) inst->effectMusic = effects->GetComponent<engine::AudioSource>();
}

void AudioManager::PlayInLaunch() { CoroutineManager::StartInvoke(LaunchMusic()); }

engine::Coroutine AudioManager::LaunchMusic() {
  if (!inst || !inst->backMusic) co_return;
  inst->backMusic->set_loop(true);
  // The coroutine resumes later, so inst is tested again afterwards and SwapTheme fetches the
  // source itself.
  engine::AudioClipPtr loaded = co_await LoadResourceClipAsync(kLaunchMusic);
  if (!loaded || !inst) co_return;  // nothing loaded: the music stays silent
  inst->SwapTheme(std::move(loaded));
}

std::string AudioManager::ChapterThemePath(int chapter) {
  if (chapter == 101) return kChapterOneTheme;
  // The remainder drops the hundreds: chapter 112 becomes "Chapter112/Other/C12 BGM.mp3".
  return "Chapter" + std::to_string(chapter) + "/Other/C" + std::to_string(chapter % 100) + " BGM.mp3";
}

// ---- effects ----

engine::AudioClipPtr AudioManager::GetClipByEnum(SoundEffectName soundName) {
  // The switch is tested before the cache, so effects that are already loaded fall silent too.
  if (soundName == SoundEffectName::不播放 || !SoundEffectsOn()) return nullptr;
  std::string member(SoundEffectNameOf(soundName));
  auto it = effectClips.find(member);
  if (it != effectClips.end()) return it->second;
  std::string file = SoundEffectFile(soundName);
  // A built-in clip wins over an addressable one, and .mp3 over .wav. A failed search is not
  // cached, so the next request tries again.
  engine::AudioClipPtr found = LoadResourceClip(file);
  if (!found) found = AssetManager::LoadAsset<engine::AudioClip>(file + ".mp3");
  if (!found) found = AssetManager::LoadAsset<engine::AudioClip>(file + ".wav");
  if (found) effectClips[member] = found;
  return found;
}

void AudioManager::PlayOneShot(SoundEffectName soundName, float vol) {
  if (soundName == SoundEffectName::不播放) return;
  engine::AudioClipPtr c = GetClipByEnum(soundName);
  engine::AudioSource* src = effectMusic.Get();
  if (!c || !src) return;           // "音效资源查找失败" goes to the framework's silent error wrapper
  engine::KillTweensOf(src, true);  // a pending fade-out completes (and stops the source) first
  // Must follow the kill, because completing a fade-out leaves the volume at 0.
  src->set_volume(vol);
  src->PlayOneShot(c);
}

engine::GameObject* AudioManager::PooledSound(engine::AudioClipPtr c, bool loop, float recycleAfter) {
  engine::GameObject* go = ObjectPool::GetObject(kSoundTemplate);
  engine::AudioSource* src = go ? go->GetComponent<engine::AudioSource>() : nullptr;
  if (!src) return go;
  src->set_clip(c);
  src->set_volume(soundVolume);
  src->Play();
  src->set_loop(loop);
  // A negative time starts no recycle timer, while 0 does.
  if (recycleAfter >= 0)
    if (auto* recycle = go->GetComponent<SelfRecycle>()) recycle->Init(recycleAfter);
  return go;
}

engine::GameObject* AudioManager::PlaySound(SoundEffectName name, bool loop) {
  engine::AudioClipPtr c = GetClipByEnum(name);
  return c ? PlaySound(c, loop) : nullptr;
}

engine::GameObject* AudioManager::PlaySound(engine::AudioClipPtr c, bool loop) {
  // The length has to be read before std::move empties c. A 2.5 s clip played once is recycled
  // after 2.5 s; a loop passes -1 and gets no timer.
  float length = c ? c->length() : 0.f;
  return PooledSound(std::move(c), loop, loop ? -1.f : length);
}

void AudioManager::PlaySound(const std::string& clipName) {
  if (engine::AudioClipPtr c = AssetManager::LoadAsset<engine::AudioClip>(clipName)) PlaySound(c, false);
}

engine::GameObject* AudioManager::PlayLoopSound(engine::AudioClipPtr c, float time) {
  return PooledSound(std::move(c), true, time >= 0 ? time : -1.f);
}

engine::GameObject* AudioManager::PlayLoopSound(SoundEffectName name, float time) {
  engine::AudioClipPtr c = GetClipByEnum(name);
  return c ? PlayLoopSound(c, time) : nullptr;
}

void AudioManager::StopEffectMusic() {
  engine::AudioSource* src = effectMusic.Get();
  if (!src) return;
  // The source may be destroyed during the fade, so the callback holds a Ref and checks it instead
  // of keeping the raw pointer.
  engine::Ref<engine::AudioSource> ref(src);
  engine::TweenVolume(src, 0, 0.1f).OnComplete([ref] {
    if (auto* s = ref.Get()) s->Stop();
  });
}

// ---- music ----

void AudioManager::SwapTheme(engine::AudioClipPtr next) {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  // The same theme already playing is left alone and the remembered pair stays as it was. If it is
  // paused or stopped, the source's own clip is reused and started again.
  if (SameName(src->clip(), next)) {
    if (src->isPlaying()) return;
    next = src->clip();
  }
  // Taken before set_clip, while the source still has the old music. There is one slot, so a
  // second swap overwrites what the first one stored.
  clip = src->clip();
  timeClip = src->time();
  src->set_clip(next);
  src->Play();
}

void AudioManager::PlayerBackMusicRank(int roomID) {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  src->set_loop(true);
  std::string path = roomID == 101 ? std::string(kChapterOneTheme) : ChapterThemePath(roomID);
  // The theme already on the source (the launch music is chapter 101's theme) plays on without being
  // decoded again. A resource clip is named by its file, an addressable one by its key.
  std::string name = roomID == 101 ? std::filesystem::path(path).stem().string() : path;
  // For chapter 101 the name is "C1_BGM", the stem of both the launch path and the theme path,
  // which is how the launch music is recognised.
  if (src->clip() && src->clip()->name() == name) {
    SwapTheme(src->clip());
    return;
  }
  engine::AudioClipPtr next = roomID == 101 ? LoadResourceClip(path) : AssetManager::LoadAsset<engine::AudioClip>(path);
  SwapTheme(std::move(next));
}

void AudioManager::PauseBackMusicHideRank() {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  src->Pause();
  // With nothing remembered, the music simply stays paused.
  if (!clip) return;
  src->set_loop(true);
  src->set_clip(clip);
  src->Play();
  // timeClip belongs to the remembered clip, so it is applied after that clip has been set.
  src->set_time(timeClip);
  // Emptying the slot makes a second call just pause.
  clip = nullptr;
}

void AudioManager::PlayNamed(engine::AudioClipPtr loaded, bool loop) {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  src->set_loop(loop);
  src->set_volume(1);
  // Loop and volume are already applied by now, so a repeated request can still change them
  // without restarting the music.
  if (SameName(src->clip(), loaded)) return;
  src->set_clip(std::move(loaded));
  src->Play();
}

void AudioManager::PlayBackMusic(const std::string& clipName, bool loop) {
  PlayNamed(AssetManager::LoadAsset<engine::AudioClip>(clipName.empty() ? defaultBgm : clipName), loop);
}

void AudioManager::PlayBackMusicResources(const std::string& clipName, bool loop) {
  PlayNamed(LoadResourceClip(clipName.empty() ? defaultBgm : clipName), loop);
}

void AudioManager::PlayBackMusic(engine::AudioClipPtr c, bool loop, float vol) {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  // Unlike PlayNamed, this sets and starts the clip even when it is the current one.
  src->set_clip(std::move(c));
  src->set_volume(vol);
  src->set_loop(loop);
  src->Play();
}

void AudioManager::PauseBackMusic() {
  if (auto* src = backMusic.Get()) src->Pause();
}

void AudioManager::ContinueBackMusic() {
  if (auto* src = backMusic.Get()) src->UnPause();
}

void AudioManager::RollBackMusic(float t) {
  // Clamped at the start: rolling back 5 s from second 2 gives 0.
  if (auto* src = backMusic.Get()) src->set_time(std::max(0.f, src->time() - t));
}

float AudioManager::GetBackMusicPlayTime() {
  auto* src = backMusic.Get();
  return src ? src->time() : 0.f;
}

void AudioManager::SetBgmLoop(bool loop) {
  if (auto* src = backMusic.Get()) src->set_loop(loop);
}

// Read when a pooled sound starts, so sounds already playing keep their volume.
void AudioManager::SetSoundVolume(float v) { soundVolume = v; }

void AudioManager::SetBackMusicVolume(float v) {
  if (auto* src = backMusic.Get()) src->set_volume(v);
}

void AudioManager::SetBackMusicVolume(float v, float time) {
  engine::AudioSource* src = backMusic.Get();
  if (!src) return;
  // Killed without completing, so the new fade starts from the current volume instead of jumping
  // to the old target.
  volumeTw.Kill(false);
  volumeTw = engine::TweenVolume(src, v, time);
}
