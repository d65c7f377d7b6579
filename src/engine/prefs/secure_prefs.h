#pragma once
#include "engine/prefs/kind_prefs.h"

namespace engine {

// The encrypted preference store, in the same file as the plain store: the key of an entry is kept as a
// keyed hash and its value sealed with the installation's key.
class SecurePrefs : public KindPrefs<PrefsKind::Secure> {};

}  // namespace engine
