#pragma once
#include "engine/prefs/prefs.h"

namespace engine {

// Keeps the preference writes made during its life (both stores) in one transaction: a crash before it
// ends leaves none of them stored, and its end commits them all. Groups inside it join it.
//
//   {
//     engine::PrefsGroup group;
//     SecurePrefs::SetInt("Currency" + name, now);
//     SecurePrefs::SetInt("claimed", 1);
//   }  // both stored, or neither
class PrefsGroup {
 public:
  PrefsGroup() : began_(Prefs::Store().BeginGroup()) {}
  ~PrefsGroup() {
    if (began_) Prefs::Store().EndGroup();
  }
  PrefsGroup(const PrefsGroup&) = delete;
  PrefsGroup& operator=(const PrefsGroup&) = delete;

 private:
  bool began_;
};

}  // namespace engine
