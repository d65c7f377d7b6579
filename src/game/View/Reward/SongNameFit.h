#pragma once
#include <string>

namespace engine {
class Text;
}

// Song and singer names that do not fit their field: dropped from the end, one more character each
// round, until the kept part ends in a letter or digit, then "..." appended.
namespace SongNameFit {

// The shortened text for a measure of width; "" when nothing can be kept.
std::string Shorten(const std::string& full, float maxWidth, float (*measure)(const std::string&, void*), void* ctx);
// Sets `full` on the text, shortened while it is wider than maxWidth units.
void Fit(engine::Text* text, const std::string& full, float maxWidth);

}  // namespace SongNameFit
