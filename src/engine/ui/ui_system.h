#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class UIBehaviour;
class RectTransform;

// The per-engine UI: the canvases, the layout controllers, and the frame work in FramePhase::Render
// (order 0): layout, then (with an open display) the meshes of every visible graphic into one draw
// list. Pointer events are the EventSystem's (event_system.h). Made on the first canvas.
class UISystem {
 public:
  UISystem();
  ~UISystem();
  static UISystem& Current();
  static UISystem* Find();

  UITree& tree() { return tree_; }
  void AddLayoutController(UIBehaviour* c);
  void RemoveLayoutController(UIBehaviour* c);

  // Layout of every controller tree, then drawing when a display is open (the Render hook).
  void RunFrame();
  void RunLayout();
  // The drawing order of the current tree (also what raycasts walk).
  const std::vector<UIElement>& BuildElements();
  const std::vector<UIElement>& elements() const { return elements_; }
  const DrawList& drawList() const { return drawList_; }

 private:
  void Render();
  void Emit(const UIElement& e, float screenH);
  // One square per live particle, at its position, size and colour (ui_particles.cpp).
  void EmitParticles(const UIElement& e, float screenH);
  // The device clip of a screen clip; false when it leaves nothing to draw.
  static bool DeviceClip(const ScreenClip& c, float screenH, ClipRect* out);

  UITree tree_;
  std::vector<UIElement> elements_;
  std::vector<UIBehaviour*> layoutControllers_;
  std::vector<RectTransform*> layoutRoots_;
  DrawList drawList_;
  int hook_ = 0;
};

}  // namespace engine
