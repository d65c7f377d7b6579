// The default coin of the fly effect: one cash icon.
#include "Main/ViewKit.h"
#include "engine/core/templates.h"

namespace {

engine::GameObject* BuildCash(engine::Transform* parent) {
  engine::GameObject* go = ViewKit::Node(parent, "Cash", {0.5f, 0.5f}, {0, 0}, {56, 56});
  ViewKit::AddImage(go, "Item/1002")->raycastTarget = false;
  return go;
}

const engine::TemplateRegistration kCash("Prefab/View/MainTask/Cash", &BuildCash);

}  // namespace
