// The audio templates: "Prefab/BackMusic" (an object with an audio source) and "Prefab/Sound" (the same
// plus the self-recycling component, for pooled sounds).
#include "Tool/SelfRecycle.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace {
engine::GameObject* BuildBackMusic(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("BackMusic", parent, false);
  go->AddComponent<engine::AudioSource>();
  return go;
}

engine::GameObject* BuildSound(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("Sound", parent, false);
  go->AddComponent<engine::AudioSource>();
  go->AddComponent<SelfRecycle>();
  return go;
}

engine::TemplateRegistration backMusic("Prefab/BackMusic", &BuildBackMusic);
engine::TemplateRegistration sound("Prefab/Sound", &BuildSound);
}  // namespace
