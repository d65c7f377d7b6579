#pragma once
#include <filesystem>
#include <string>

#include "score.h"

namespace songgen {

constexpr int kCoverSize = 320;

// Draws the song's cover (gradient, rings, notes, a keyboard strip and, when a font is found, the
// title) and writes it as a JPEG; throws std::runtime_error when it cannot be written.
void WriteCover(const SongDef& song, const std::string& title, const std::filesystem::path& file);

}  // namespace songgen
