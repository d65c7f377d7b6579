#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// The text form of the constant and word tables: the whole text is cut at every '\n' and every '^'
// into tokens (a '\r' before a line break stays on its token); the first `skip` tokens are header
// cells; the rest are read as key, value, key, value ... and a last unpaired token is ignored. A key
// already present keeps its first value and `repeatMessage` + key is logged as an error.
void ReadKeyValueText(std::string_view text, size_t skip, std::string_view repeatMessage,
                      std::unordered_map<std::string, std::string>& into);
