/*
 * Turns a KeyCode into its printable name through a table indexed by the enum's numeric value.
 */
#include "engine/input/key_code.h"

#include <cstddef>

namespace engine {

const char* KeyCodeName(KeyCode key) {
  // Entries must stand in the enum's declaration order, since the value is the index. The assert
  // below compares only the counts, so a new key needs its name inserted at the matching place,
  // not just anywhere.
  static constexpr const char* kNames[] = {
      "None",      "Backspace", "Tab",        "Return",    "Escape",     "Space",       "Delete",
      "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",    "Alpha4",     "Alpha5",      "Alpha6",
      "Alpha7",    "Alpha8",    "Alpha9",     "A",         "B",          "C",           "D",
      "E",         "F",         "G",          "H",         "I",          "J",           "K",
      "L",         "M",         "N",          "O",         "P",          "Q",           "R",
      "S",         "T",         "U",          "V",         "W",          "X",           "Y",
      "Z",         "F1",        "F2",         "F3",        "F4",         "F5",          "F6",
      "F7",        "F8",        "F9",         "F10",       "F11",        "F12",         "UpArrow",
      "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
      "LeftAlt",   "RightAlt",  "Home",       "End",       "PageUp",     "PageDown",    "Insert",
      "Minus",     "Equals",    "Comma",      "Period",    "Slash",      "BackQuote"};
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(KeyCode::Count));
  auto i = static_cast<size_t>(key);
  // KeyCode::Count and values beyond it yield "None" instead of reading past the table.
  return i < static_cast<size_t>(KeyCode::Count) ? kNames[i] : "None";
}

}  // namespace engine
