#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color32.h"

namespace engine {

// One vertex of a UI mesh, in the graphic's local space (its rectangle's units), uv with v up.
struct UIVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv0;
  static UIVertex simpleVert() { return {}; }
};

// The mesh a graphic builds and mesh modifiers rewrite: vertices plus triangle indices.
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0) { vertices_.push_back({position, color, uv0}); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Four corners in order (bottom-left, top-left, top-right, bottom-right): two triangles.
  void AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
  }
  // Every three vertices make one triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    int start = currentVertCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3)
      AddTriangle(start + i, start + i + 1, start + i + 2);
  }
  // The mesh as a triangle list (three vertices per triangle); `out` is replaced.
  void GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(vertices_[static_cast<size_t>(i)]);
  }
  void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_[static_cast<size_t>(i)]; }
  void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<size_t>(i)] = v; }

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  std::vector<UIVertex>& mutableVertices() { return vertices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
