#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/atlas.h"

namespace engine {

enum class AttachmentType { Region, Point, BoundingBox };

// What a slot shows. Only region attachments draw; points and bounding boxes carry positions.
class Attachment {
 public:
  explicit Attachment(std::string name) : name_(std::move(name)) {}
  virtual ~Attachment() = default;
  const std::string& name() const { return name_; }
  virtual AttachmentType type() const = 0;
  virtual bool Renders() const { return false; }
  virtual std::shared_ptr<Attachment> Copy() const = 0;

 private:
  std::string name_;
};

// A rectangle placed on its bone, drawn from an atlas region (or as a flat colour without one).
class RegionAttachment : public Attachment {
 public:
  using Attachment::Attachment;
  AttachmentType type() const override { return AttachmentType::Region; }
  bool Renders() const override { return true; }
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<RegionAttachment>(*this); }

  std::string path;  // the atlas region it draws; the attachment's name when empty
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color;
  std::optional<AtlasRegion> region;

  // The four corners in the bone's space: bottom-left, top-left, top-right, bottom-right.
  void ComputeCorners(Vector2 out[4]) const;
};

class PointAttachment : public Attachment {
 public:
  using Attachment::Attachment;
  AttachmentType type() const override { return AttachmentType::Point; }
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<PointAttachment>(*this); }
  float x = 0, y = 0, rotation = 0;
};

class BoundingBoxAttachment : public Attachment {
 public:
  using Attachment::Attachment;
  AttachmentType type() const override { return AttachmentType::BoundingBox; }
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<BoundingBoxAttachment>(*this); }
  std::vector<Vector2> vertices;
};

}  // namespace engine
