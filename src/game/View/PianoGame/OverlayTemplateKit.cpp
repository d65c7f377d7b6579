/*
 * Builds small template pieces under a given parent: a one-shot particle burst and a full-size
 * image that lets touches through.
 */
#include "View/PianoGame/OverlayTemplateKit.h"

#include "Main/ViewKit.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/image.h"

namespace OverlayTemplateKit {

engine::ParticleSystem* Sparkles(engine::Transform* parent, const std::string& name, engine::Color color, float radius,
                                 int count) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Together with loop being off, this makes the burst wait for an explicit Play and run once per
  // call.
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.6f;
  ps->main.startLifetime = {0.4f, 0.8f};
  ps->main.startSpeed = {120.f, 260.f};
  ps->main.startSize = {8.f, 18.f};
  ps->main.startColor = color;
  ps->main.gravity = 200;
  // With no continuous rate, the burst at time 0 is the sole source of particles.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0, count});
  ps->shape.angle = 180;
  ps->shape.radius = radius;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = engine::Color::white();
  ps->colorOverLifetime.end = {1, 1, 1, 0};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1;
  ps->sizeOverLifetime.end = 0.3f;
  ps->renderer.sprite = "Atlas/Common/circle";
  return ps;
}

engine::GameObject* Backdrop(engine::Transform* parent, const std::string& name, const std::string& sprite,
                             engine::Color tint) {
  engine::GameObject* go = ViewKit::Stretch(engine::GameObject::Create(name, parent));
  // A stretched image would otherwise catch touches meant for what lies behind it.
  ViewKit::AddImage(go, sprite, tint)->raycastTarget = false;
  return go;
}

// Covers the images present at the time of the call, so it belongs after the template is fully
// built.
void NoRaycasts(engine::GameObject* go) {
  for (engine::Image* img : go->GetComponentsInChildren<engine::Image>(true)) img->raycastTarget = false;
}

}  // namespace OverlayTemplateKit
