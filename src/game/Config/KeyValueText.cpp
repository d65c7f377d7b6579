/*
 * Works in two passes: the first cuts the text into views without copying it, the second copies
 * the tokens into the map pair by pair.
 */
#include "Config/KeyValueText.h"

#include <vector>

#include "engine/device/log.h"

void ReadKeyValueText(std::string_view text, size_t skip, std::string_view repeatMessage,
                      std::unordered_map<std::string, std::string>& into) {
  std::vector<std::string_view> tokens;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The end of the text counts as a last separator, so "k^v\n" gives "k", "v" and an empty
    // token, which stays unpaired below.
    if (i == text.size() || text[i] == '\n' || text[i] == '^') {
      tokens.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  for (size_t i = skip; i + 1 < tokens.size(); i += 2) {
    // The map is not cleared first, so a key left by an earlier call also counts as repeated.
    auto [it, inserted] = into.try_emplace(std::string(tokens[i]), tokens[i + 1]);
    if (!inserted) engine::Log::Error(std::string(repeatMessage) + std::string(tokens[i]));
  }
}
