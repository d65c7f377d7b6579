#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/date_time.h"
#include "engine/ui/layout.h"

// A public static field as a type lists it for GetFieldInfosByType.
template <class T>
using StaticField = std::pair<std::string, T>;

// Shared helpers: object paths, component collection, weighted picks, digests and second counts.
class Utility {
 public:
  static const engine::DateTime dateStart;  // 1970-01-01 00:00 UTC

  // Names from the top of the hierarchy down to t, joined by "/".
  static std::string GetTransformPath(const engine::Transform* t);
  // Appends t's T (when it has one), then each child's, depth first, children in order.
  template <class T>
  static void GetChildComponentDepth(std::vector<T*>& list, engine::Transform* t) {
    if (!t) return;
    if (T* c = t->gameObject()->template GetComponent<T>()) list.push_back(c);
    for (engine::Transform* child : t->children()) GetChildComponentDepth<T>(list, child);
  }
  // The index picked by integer weights (cells of the configuration tables); -1 for no weights or a
  // zero total.
  static int GetWeightIndex(const std::vector<std::string>& weights);
  // 32 upper-case hex digits of the file's bytes (empty when it cannot be read).
  static std::string GetFileMD5(const std::string& path);
  // 32 lower-case hex digits of the text's UTF-8 bytes.
  static std::string GetStringMD5(const std::string& text);
  // Name -> value of every public static field a type lists in StaticFields().
  template <class Type, class T>
  static std::unordered_map<std::string, T> GetFieldInfosByType() {
    std::unordered_map<std::string, T> out;
    for (const StaticField<T>& f : Type::StaticFields()) out.emplace(f.first, f.second);
    return out;
  }
  // Rebuilds the layout of the rectangle at once.
  static void RefreshLayoutGroup(engine::RectTransform* rect);
  static void SetPaddingLeft(engine::RectOffset& padding, int value) { padding.left = value; }
  static void SetPaddingRight(engine::RectOffset& padding, int value) { padding.right = value; }
  static void SetPaddingTop(engine::RectOffset& padding, int value) { padding.top = value; }
  static void SetPaddingBottom(engine::RectOffset& padding, int value) { padding.bottom = value; }
  static void AddPaddingLeft(engine::RectOffset& padding, int value) { padding.left += value; }
  static void AddPaddingRight(engine::RectOffset& padding, int value) { padding.right += value; }
  static void AddPaddingTop(engine::RectOffset& padding, int value) { padding.top += value; }
  static void AddPaddingBottom(engine::RectOffset& padding, int value) { padding.bottom += value; }
  static std::string GetCurPlatform() { return "ANDROID"; }
  // Whole seconds from dateStart to the device's local wall-clock time (zone offset kept).
  static int GetTimeSecond();
  static int64_t GetTimeSecond(const engine::DateTime& dateTime);
  // Day of the week (Sunday = 0) of dateStart + time seconds.
  static int GetWeek(int64_t time);
  // [hours, minutes, seconds] of a number of seconds.
  static std::array<int, 3> SwitchSecondTo24(int time);
};
