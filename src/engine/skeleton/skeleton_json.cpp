// Reader of our skeleton JSON:
// {"name":..., "atlas":{...}?, "bones":[{"name","parent"?,"x","y","rotation","scaleX","scaleY"}],
//  "slots":[{"name","bone","attachment"?,"color"?}],
//  "skins":[{"name","attachments":{slot:{name:{"type":"region"|"point"|"boundingbox","path"?,
//            "x","y","rotation","scaleX","scaleY","width","height","color"?,"vertices"?}}}}],
//  "events":{name:{"int","float","string"}},
//  "animations":{name:{"duration"?, "bones":{bone:{"rotate":[{"time","angle"}],
//            "translate":[{"time","x","y"}],"scale":[{"time","x","y"}]}},
//            "slots":{slot:{"attachment":[{"time","name"}],"color":[{"time","color"}]}},
//            "events":[{"time","name","int"?,"float"?,"string"?}]}}}
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Ends the reading from any depth; FromJson catches the exception and turns it into its error
// text.
[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// Takes exactly six or eight hex digits in either case, without a leading sign. Eight digits just
// fill the 32 bits of `v`.
Color ParseColor(const std::string& hex) {
  if (hex.size() != 6 && hex.size() != 8) Fail("bad colour \"" + hex + "\"");
  uint32_t v = 0;
  for (char ch : hex) {
    int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
            : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
            : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                         : -1;
    if (d < 0) Fail("bad colour \"" + hex + "\"");
    // Shifts the earlier digits up by one hex place: "ff" gives 15, then 15 * 16 + 15 = 255.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // The flag tells Hex that the value has a fourth byte.
  return hex.size() == 8 ? Color::Hex(v, true) : Color::Hex(v);
}

// The default covers only an absent key. A null or a string under the key makes get throw, which
// rejects the whole file.
float F(const Json& j, const char* key, float def) { return j.contains(key) ? j.at(key).get<float>() : def; }

std::shared_ptr<Attachment> ReadAttachment(const std::string& name, const Json& j, const Atlas* atlas) {
  std::string type = j.value("type", std::string("region"));
  if (type == "region") {
    auto a = std::make_shared<RegionAttachment>(name);
    // Without a "path", an attachment called "head" looks for the atlas region "head".
    a->path = j.value("path", name);
    a->x = F(j, "x", 0);
    a->y = F(j, "y", 0);
    a->rotation = F(j, "rotation", 0);
    a->scaleX = F(j, "scaleX", 1);
    a->scaleY = F(j, "scaleY", 1);
    a->width = F(j, "width", 0);
    a->height = F(j, "height", 0);
    if (j.contains("color")) a->color = ParseColor(j.at("color").get<std::string>());
    // The region is copied into the attachment. A path that the atlas lacks is not an error:
    // `region` stays empty and the attachment draws as a flat colour.
    if (atlas)
      if (const AtlasRegion* r = atlas->FindRegion(a->path)) a->region = *r;
    return a;
  }
  if (type == "point") {
    auto a = std::make_shared<PointAttachment>(name);
    a->x = F(j, "x", 0);
    a->y = F(j, "y", 0);
    a->rotation = F(j, "rotation", 0);
    return a;
  }
  if (type == "boundingbox") {
    auto a = std::make_shared<BoundingBoxAttachment>(name);
    auto v = j.value("vertices", std::vector<float>{});
    // Reads x, y pairs. An unpaired last number is ignored, so 5 numbers give 2 vertices.
    for (size_t i = 0; i + 1 < v.size(); i += 2) a->vertices.push_back({v[i], v[i + 1]});
    return a;
  }
  Fail("unknown attachment type \"" + type + "\" of " + name);
}

template <class Keys>
void SortKeys(Keys& keys) {
  // Stable, so keys with equal times keep their order from the file.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// Names are turned into indices and event pointers here, so `d` must already hold all its bones,
// slots and events.
std::shared_ptr<Animation> ReadAnimation(const std::string& name, const Json& j, const SkeletonData& d) {
  float last = 0;
  // Wraps each key's time as it is read: it rejects negatives and remembers the latest time over
  // all timelines, which becomes the default duration.
  auto seen = [&last](float t) {
    if (t < 0) Fail("negative key time");
    last = std::max(last, t);
    return t;
  };
  auto anim = std::make_shared<Animation>(name, 0.f);
  if (j.contains("bones")) {
    for (auto& [boneName, tls] : j.at("bones").items()) {
      int bone = d.FindBoneIndex(boneName);
      // An animation for an unknown bone fails the load instead of being skipped.
      if (bone < 0) Fail("animation " + name + ": no bone " + boneName);
      if (tls.contains("rotate")) {
        RotateTimeline tl{bone, {}};
        for (auto& k : tls.at("rotate")) tl.keys.push_back({seen(F(k, "time", 0)), F(k, "angle", 0)});
        SortKeys(tl.keys);
        anim->rotates.push_back(std::move(tl));
      }
      // Both kinds share one timeline type and differ in the value of a missing axis: 1 for scale,
      // which multiplies, and 0 for translation, which adds. A key with only "x": 2 becomes (2, 1)
      // as scale and (2, 0) as translation.
      for (const char* kind : {"translate", "scale"}) {
        if (!tls.contains(kind)) continue;
        bool scale = std::string(kind) == "scale";
        TranslateTimeline tl{bone, scale, {}};
        for (auto& k : tls.at(kind))
          tl.keys.push_back({seen(F(k, "time", 0)), F(k, "x", scale ? 1.f : 0.f), F(k, "y", scale ? 1.f : 0.f)});
        SortKeys(tl.keys);
        anim->translates.push_back(std::move(tl));
      }
    }
  }
  if (j.contains("slots")) {
    for (auto& [slotName, tls] : j.at("slots").items()) {
      int slot = d.FindSlotIndex(slotName);
      if (slot < 0) Fail("animation " + name + ": no slot " + slotName);
      if (tls.contains("attachment")) {
        AttachmentTimeline tl{slot, {}};
        for (auto& k : tls.at("attachment")) {
          // A missing or null name becomes empty, the key that clears the slot.
          std::string n = k.contains("name") && !k.at("name").is_null() ? k.at("name").get<std::string>() : "";
          tl.keys.push_back({seen(F(k, "time", 0)), n});
        }
        SortKeys(tl.keys);
        anim->attachments.push_back(std::move(tl));
      }
      if (tls.contains("color")) {
        ColorTimeline tl{slot, {}};
        for (auto& k : tls.at("color"))
          tl.keys.push_back({seen(F(k, "time", 0)), ParseColor(k.at("color").get<std::string>())});
        SortKeys(tl.keys);
        anim->colors.push_back(std::move(tl));
      }
    }
  }
  if (j.contains("events")) {
    for (auto& k : j.at("events")) {
      std::string en = k.at("name").get<std::string>();
      const EventData* ed = d.FindEvent(en);
      if (!ed) Fail("animation " + name + ": no event " + en);
      SkeletonEvent e;
      e.time = seen(F(k, "time", 0));
      // Points into the events vector of `d`, so that vector must not change once animations are
      // read, and the data must outlive the event.
      e.data = ed;
      // Values missing from the key come from the event's own definition.
      e.intValue = k.value("int", ed->intValue);
      e.floatValue = k.value("float", ed->floatValue);
      e.stringValue = k.value("string", ed->stringValue);
      anim->events.push_back(std::move(e));
    }
    SortKeys(anim->events);
  }
  // Keys at 0, 0.5 and 1.25 give 1.25 when no duration is written. A written one wins even if it
  // is shorter than the last key.
  float duration = j.contains("duration") ? j.at("duration").get<float>() : last;
  if (duration < 0) Fail("animation " + name + ": negative duration");
  // An Animation's duration is fixed at construction but known only after all keys are read, so
  // the timelines move from the temporary object into a second one.
  auto out = std::make_shared<Animation>(name, duration);
  out->rotates = std::move(anim->rotates);
  out->translates = std::move(anim->translates);
  out->attachments = std::move(anim->attachments);
  out->colors = std::move(anim->colors);
  out->events = std::move(anim->events);
  return out;
}

}  // namespace

// Sections are read in order of dependence: bones, then slots, events, skins and animations, each
// looking up names in the earlier ones. Any failure discards the partly built data, so a caller
// gets either a complete result or null.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text, std::string* error,
                                                     std::shared_ptr<const Atlas> atlas) {
  // Parsing with exceptions off yields a discarded value for malformed text, which is needed
  // because this runs outside the try block.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "skeleton data is not a JSON object";
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  try {
    d->name = j.value("name", std::string());
    // An atlas passed by the caller takes precedence, and the embedded one is then not even
    // parsed.
    if (!atlas && j.contains("atlas")) {
      std::string why;
      // Goes through text because Atlas takes the plain json type, while this reader uses the
      // ordered one.
      atlas = Atlas::FromJson(nlohmann::json::parse(j.at("atlas").dump()), &why);
      if (!atlas) Fail(why);
    }
    d->atlas = atlas;
    for (auto& b : j.at("bones")) {
      BoneData bd;
      bd.name = b.at("name").get<std::string>();
      // Checked before the bone is added, so it cannot match itself.
      if (d->FindBoneIndex(bd.name) >= 0) Fail("duplicate bone " + bd.name);
      if (b.contains("parent")) {
        // Searches only the bones already added, so a parent's index is always lower than its
        // child's, as Skeleton::UpdateWorldTransform needs. A bone naming itself as parent fails
        // too.
        bd.parent = d->FindBoneIndex(b.at("parent").get<std::string>());
        if (bd.parent < 0) Fail("bone " + bd.name + ": parent must come before it");
      }
      bd.x = F(b, "x", 0);
      bd.y = F(b, "y", 0);
      bd.rotation = F(b, "rotation", 0);
      bd.scaleX = F(b, "scaleX", 1);
      bd.scaleY = F(b, "scaleY", 1);
      d->bones.push_back(std::move(bd));
    }
    if (d->bones.empty()) Fail("no bones");
    // The section is optional. The named copy keeps the array alive during the loop.
    const Json slots = j.value("slots", Json::array());
    for (auto& s : slots) {
      SlotData sd;
      sd.name = s.at("name").get<std::string>();
      if (d->FindSlotIndex(sd.name) >= 0) Fail("duplicate slot " + sd.name);
      std::string bone = s.at("bone").get<std::string>();
      sd.bone = d->FindBoneIndex(bone);
      if (sd.bone < 0) Fail("slot " + sd.name + ": no bone " + bone);
      // Null means the same as absent: no setup attachment.
      if (s.contains("attachment") && !s.at("attachment").is_null())
        sd.attachmentName = s.at("attachment").get<std::string>();
      if (s.contains("color")) sd.color = ParseColor(s.at("color").get<std::string>());
      d->slots.push_back(std::move(sd));
    }
    const Json events = j.value("events", Json::object());
    // The ordered JSON type keeps the members in file order, so events are stored as written.
    for (auto& [en, e] : events.items()) {
      EventData ed;
      ed.name = en;
      ed.intValue = e.value("int", 0);
      ed.floatValue = e.value("float", 0.f);
      ed.stringValue = e.value("string", std::string());
      d->events.push_back(std::move(ed));
    }
    const Json skins = j.value("skins", Json::array());
    // File order matters: the first skin read becomes the default skin.
    for (auto& s : skins) {
      auto skin = std::make_shared<Skin>(s.at("name").get<std::string>());
      if (d->FindSkin(skin->name())) Fail("duplicate skin " + skin->name());
      const Json attachments = s.value("attachments", Json::object());
      for (auto& [slotName, atts] : attachments.items()) {
        int slot = d->FindSlotIndex(slotName);
        if (slot < 0) Fail("skin " + skin->name() + ": no slot " + slotName);
        // The slot index and attachment name together form the key, so different slots can use the
        // same attachment name.
        for (auto& [an, a] : atts.items()) skin->SetAttachment(slot, an, ReadAttachment(an, a, atlas.get()));
      }
      d->skins.push_back(std::move(skin));
    }
    const Json animations = j.value("animations", Json::object());
    // Comes last because event keys take pointers into `d->events`, which is complete by now.
    for (auto& [an, a] : animations.items()) {
      if (d->FindAnimation(an)) Fail("duplicate animation " + an);
      d->animations.push_back(ReadAnimation(an, a, *d));
    }
  } catch (const std::exception& e) {
    // Covers both Fail and the JSON library's own exceptions, such as a missing required member or
    // a wrong type.
    if (error) *error = std::string("bad skeleton data: ") + e.what();
    return nullptr;
  }
  return d;
}

}  // namespace engine
