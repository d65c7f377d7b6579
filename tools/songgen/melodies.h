#pragma once
#include <vector>

#include "score.h"

namespace songgen {

// The twelve built-in songs, all melodies long out of copyright, written out note by note.
const std::vector<SongDef>& Songs();

}  // namespace songgen
