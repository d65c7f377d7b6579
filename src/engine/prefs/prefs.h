#pragma once
#include "engine/prefs/prefs_store.h"

namespace engine {

// The preference stores of the current engine, kept in Device::persistentDataPath() with the key of
// LoadPrefsKey. They open on first use; the program opens them at start to report problems early.
// While no store could be opened, values read as their defaults and Sets report that nothing was saved.
class Prefs {
 public:
  // (Re)opens the stores; false, with the reason logged, when they cannot be opened.
  static bool Open();
  // Closes the stores (they reopen on next use). The engine also closes them when it goes away.
  static void Close();
  static bool IsOpen();
  // The open store (opened on first use).
  static PrefsStore& Store();

  struct State {
    PrefsStore store;
    bool attempted = false;
    bool pauseHooked = false;
  };

 private:
  static State& S();
};

}  // namespace engine
